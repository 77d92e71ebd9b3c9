/*
 * Enters one stock transfer, or prices an existing one for an insurance voucher; the flag given to
 * ShowMe decides which. Grid row 0 is the header, so grid row r is lines[r - 1]. Most edits copy
 * the cells out with gridLines, let a mutasi function decide or calculate on the copy, and write
 * the result back. Saving runs through ValidateMutasi and saveDraft, the voucher through
 * SaveInsurancePrices and then printing. The product and partner lookups live from onLoad to
 * onUnload, and the answers of their pickers check that they still exist.
 */
#include "stock/frmMutasiIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/frmSupplier.h"
#include "masters/pattern/LookUp.h"
#include "masters/products/clsStock.h"
#include "masters/products/frmStock.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "printing/mdlTerbilang.h"
#include "stock/MutasiEntryData.h"
#include "stock/clsMutasi.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using M = clsMutasi;

frmMutasiIn::frmMutasiIn(QWidget* parent) : GoodsEntryWindow(parent)
{
    setObjectName(QStringLiteral("frmMutasiIn"));
    ui::FormBuilder f(this);
    txtEntri0 = f.text(QStringLiteral("txtEntri0"), QStringLiteral("No Faktur "), 20, true);
    txtEntri0->setReadOnly(true);
    dtpDate = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal"));
    auto [copy, copyButton] = f.lookup(QStringLiteral("txtEntri2"), QStringLiteral("Copy From :"), 20, QStringLiteral("cmdCopy"),
                                       QStringLiteral("..."), true);
    txtEntri2 = copy;
    cmdCopy = copyButton;
    cmdCopy->setToolTip(QStringLiteral("Copy From"));
    auto [partner, partnerButton] = f.lookup(QStringLiteral("txtEntri3"), QStringLiteral("Bisnis Partner"), 20,
                                             QStringLiteral("cmdVendor"), QStringLiteral("---"), false);
    txtEntri3 = partner;
    cmdVendor = partnerButton;
    txtEntri4 = f.text(QStringLiteral("txtEntri4"), QString(), 50);
    txtEntri4->setEnabled(false);
    cboUang = f.combo(QStringLiteral("cboUang"), QStringLiteral("Mata Uang"));
    txtEntri1 = f.memo(QStringLiteral("txtEntri1"), QStringLiteral("Keterangan"), 200);

    VsGrid = new ui::LineGrid(this);
    VsGrid->setObjectName(QStringLiteral("VsGrid"));
    VsGrid->setToolTip(QStringLiteral("F3  = Look Up Batch"));
    // The filter lets eventFilter see F3 before the grid does.
    VsGrid->installEventFilter(this);
    f.addWide(VsGrid);
    declareGrid(VsGrid, {1, true, {}, false, {M::ColProduk, M::ColNama, M::ColUnit, M::ColHarga}});  // the product cells of a pick
    // Delete asks and removes a line; on the insurance voucher it does nothing.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] {
                              if (!voucher())
                                  deleteLine(VsGrid);
                          }, QStringLiteral("Hapus baris")}});
    tdbTotal = f.number(QStringLiteral("tdbTotal"), QStringLiteral("Total"));
    tdbTotal->setReadOnly(true);

    cmdPrint = f.button(QStringLiteral("cmdPrint"), QStringLiteral("Print Voucher"));
    cmdPrint->setStyleSheet(QStringLiteral("background-color: #80ff80"));
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    connectSave(cmdSave, [this] { SaveMutasi(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdCopy, &QPushButton::clicked, this, &frmMutasiIn::CopyTransferSource);
    connect(cmdVendor, &QPushButton::clicked, this, &frmMutasiIn::pickPartner);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMutasiIn::PrintVoucher);

    connect(VsGrid, &ui::LineGrid::beforeEdit, this, &frmMutasiIn::lineBeforeEdit);
    connect(VsGrid, &ui::LineGrid::afterEdit, this, &frmMutasiIn::lineAfterEdit);
    connect(VsGrid, &ui::LineGrid::cellButtonClick, this, [this](int row, int col) {
        if (col == M::ColPick)
            openProductPicker(row);
        else if (col == M::ColBatch)
            openBatchPicker(row);
    });
    // The signal brings the new cell, so the one being left is remembered here. Row 0 means no
    // line was left yet, and the upper bound matters because rows may have been removed since;
    // cellLeft would otherwise read a row that is gone.
    connect(VsGrid, &ui::LineGrid::rowColChange, this, [this](int row, int col) {
        if (m_lastRow >= 1 && m_lastRow < VsGrid->rows() && (m_lastRow != row || m_lastCol != col))
            cellLeft(m_lastRow, m_lastCol);
        m_lastRow = row;
        m_lastCol = col;
    });
}

frmMutasiIn::~frmMutasiIn() = default;

void frmMutasiIn::ShowMe(clsMutasi* xData, bool xAdd, bool xPrintVoucher)
{
    // A window already showing a transfer keeps it: the operator finishes or closes that one first.
    if (keepShownDocument())
        return;
    // The transfer object is borrowed from the caller. It and the voucher mode must be set before
    // showEntry, because loadDocument fills the window from the one and shows or hides controls by
    // the other.
    m_data = xData;
    m_voucher = xPrintVoucher;
    m_data->IsInsurance = xPrintVoucher;
    showEntry(xAdd);
}

bool frmMutasiIn::voucher() const { return m_voucher; }

void frmMutasiIn::onLoad()
{
    m_stock = std::make_unique<clsStock>();
    m_customer = std::make_unique<clsCustomer>();
    declare({QStringLiteral("Data Mutasi"), QStringLiteral("INV_MUTASI"), txtEntri1, nullptr});
    // The total follows the same right as the cost column of the list, so an operator kept from
    // the cost there does not read it here.
    tdbTotal->setVisible(oSystem->AllowAccess(QStringLiteral("INV_STOCK"), 5, false));
    fillCurrencies(cboUang);
    // Enter with no cell edited steps over the name and the amount; inside an editor it moves on, past the
    // picker button from the product and past the warehouse from the unit; from the remark to a new last line.
    setEnterMoves(VsGrid, {{M::ColNama, 1}, {M::ColJumlah, 1}},
                  {{M::ColProduk, 2}, {M::ColUnit, 2}, {M::ColKeterangan, 0, true}, {anyColumn, 1}});
    // Row 0 and column -1 stand for no cell left yet, so the first move in the grid does not call
    // cellLeft.
    m_lastRow = 0;
    m_lastCol = -1;
}

void frmMutasiIn::onUnload()
{
    // The base class unloads while the lookups still exist. Afterwards they are dropped, which
    // makes a late product or partner pick return without effect; m_data is only forgotten, since
    // the caller owns it.
    DocumentEntryWindow::onUnload();
    m_stock.reset();
    m_customer.reset();
    m_data = nullptr;
}

// --- header ------------------------------------------------------------------------------------------------------

void frmMutasiIn::loadDocument(bool existing)
{
    if (existing) {
        // The record is read first, because the Save state and every box below come from its
        // fields.
        m_data->GetData();
        // An approved transfer is as settled as a posted one.
        enableSave(!m_data->Posted && m_data->Approve.trimmed().isEmpty());
        txtEntri0->setText(m_data->NoFaktur);
        txtEntri1->setPlainText(m_data->Uraian);
        txtEntri2->setText(m_data->ORDERNO);
        txtEntri3->setText(m_data->VENDOR_ID);
        // A partner whose name cannot be read is told, not shown as a blank as if the voucher named nobody.
        txtEntri4->setText(!m_data->VENDOR_ID.trimmed().isEmpty() && lookUp(*m_customer, m_data->VENDOR_ID) == LookUp::Found
                               ? m_customer->Cust_Name
                               : QString());
        dtpDate->setDate(m_data->Tanggal);
        // A currency missing from the list gives -1 and leaves the selection of the box as it was.
        const int i = cboUang->findText(m_data->CurrencyId);
        if (i >= 0)
            cboUang->setCurrentIndex(i);
    } else {
        cmdSave->setEnabled(true);
        // The number shown for a new transfer is a preview only; SaveMutasi hands over an empty
        // number instead of this one.
        offerNumber(txtEntri0, QStringLiteral("Inv_Adjust"), QStringLiteral("NoFaktur"), QStringLiteral("MT"));
        txtEntri1->clear();
        for (QLineEdit* box : {txtEntri2, txtEntri3, txtEntri4})
            box->clear();
        dtpDate->setDate(oSystem->today());
        // findText answers -1 when IDR is not listed, and max turns that into 0, the first
        // currency of the list.
        cboUang->setCurrentIndex(std::max(0, cboUang->findText(QStringLiteral("IDR"))));
    }
    // This comes after both branches above, so voucher mode wins over the Save state they set: the
    // voucher is stored by its print button alone.
    if (voucher())
        cmdSave->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(cmdVendor)})
        w->setVisible(voucher());
    showWithLabels(voucher(), {txtEntri3, txtEntri4, cboUang});
    LoadGrid();
}

void frmMutasiIn::LoadGrid()
{
    // A new transfer has no stored lines, whatever transfer its preview number may meanwhile name.
    m_data->OpenDataDtl(isNew() ? QString() : txtEntri0->text().trimmed());
    // After a failed read the grid and the total are left as they were instead of being filled
    // from a result that does not exist.
    if (oSystem->IsError())
        return;
    oSystem->SetVsGrid(m_data, VsGrid, m_data->ListFields(), 1, true);
    // The voucher prices exactly the stored lines.
    if (voucher() && VsGrid->rows() > 1)
        VsGrid->setRows(VsGrid->rows() - 1);
    // The lists are filled in turn and the first failure stops the rest, so one failure is
    // reported once. The total is still calculated, as it does not need the lists.
    if (!setUnitList(VsGrid, M::ColUnit, QString()) || !setWarehouseList(VsGrid, M::ColGudang)
        || !setWarehouseList(VsGrid, M::ColGudang2))
        oSystem->IsError();
    RecalcTotal();
}

// --- grid model --------------------------------------------------------------------------------------------------

mutasi::Lines frmMutasiIn::gridLines() const
{
    // Copies every row below the header, blank ones included, so that positions stay aligned: grid
    // row 3 is out[2]. The copy is detached, and changes to it show only after putLine or a cell
    // write.
    mutasi::Lines out;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        mutasi::Line l;
        for (int c = 0; c < M::LineColumns; ++c)
            l[c] = VsGrid->textMatrix(r, c);
        out.append(l);
    }
    return out;
}

void frmMutasiIn::putLine(int row, const mutasi::Line& line)
{
    for (int c = 0; c < M::LineColumns; ++c)
        VsGrid->setTextMatrix(row, c, line[c]);
}

void frmMutasiIn::putLines(const mutasi::Lines& lines, int spareRows)
{
    // One row is added for the header: 3 lines with 1 spare row make 5 rows, the lines in rows 1
    // to 3 and row 4 blank. Clearing comes after resizing, so a spare row keeps no text of an
    // earlier line.
    VsGrid->setRows(1 + int(lines.size()) + spareRows);
    VsGrid->clearCells();
    for (int i = 0; i < lines.size(); ++i)
        putLine(i + 1, lines[i]);
}

// The voucher flag goes along because the voucher totals the lines by its own rule; the call is
// needed after each change of an amount, as nothing else updates the box.
void frmMutasiIn::RecalcTotal() { tdbTotal->setValue(mutasi::total(gridLines(), voucher())); }

// --- grid events -------------------------------------------------------------------------------------------------

void frmMutasiIn::lineBeforeEdit(int row, int col, bool* cancel)
{
    const mutasi::Lines lines = gridLines();
    // The decision is taken on all lines, not just this one, and depends on voucher mode. A
    // refused cell leaves before anything is written to the row.
    if (!mutasi::mayEdit(lines, row, col, voucher())) {
        *cancel = true;
        return;
    }
    // The choice of units depends on the unit the line has now, so it is rebuilt at each edit of
    // that cell. A failed read is reported but does not cancel the edit.
    if (col == M::ColUnit && !setUnitList(VsGrid, M::ColUnit, VsGrid->textMatrix(row, M::ColUnit)))
        oSystem->IsError();
    // Opening the product cell of an unkeyed row starts the line with its row number and the
    // header remark. If no product follows, cellLeft blanks the row again.
    if (col == M::ColProduk && !lines[row - 1].keyed()) {
        mutasi::Line l = lines[row - 1];
        mutasi::startLine(l, row, txtEntri1->toPlainText());
        putLine(row, l);
    }
}

void frmMutasiIn::lineAfterEdit(int row, int col)
{
    if (col == M::ColProduk) {
        m_pickRow = row;
        const QString code = VsGrid->textMatrix(row, M::ColProduk).trimmed().toUpper();
        VsGrid->setTextMatrix(row, M::ColProduk, code);
        // The lookup loads the product into m_stock, from which name, unit and price are taken.
        // The code was trimmed and upper-cased before, so " ab1 " is looked up and shown as AB1.
        const LookUp product = lookUp(*m_stock, code);
        if (product == LookUp::Found) {
            VsGrid->setTextMatrix(row, M::ColNama, m_stock->STOCKNAME());
            VsGrid->setTextMatrix(row, M::ColUnit, m_stock->UNIT());
            VsGrid->setTextMatrix(row, M::ColHarga, documents::cellText(m_stock->HBeli()));
        } else {
            VsGrid->setTextMatrix(row, M::ColNama, QString());
            // A code that could not be read is told and kept: no picker opens as if it named no product.
            if (product == LookUp::NotFound)
                openProductPicker(row);
        }
        return;
    }
    if (col == M::ColGudang2) {
        mutasi::Lines lines = gridLines();
        // The choice is tried on the copy. A refusal blanks just the edited cell; when it is
        // accepted the whole column is written back, because the choice may reach other lines too.
        if (!mutasi::chooseDestination(lines, row - 1)) {
            VsGrid->setTextMatrix(row, M::ColGudang2, QString());
            oSystem->SayAlert(QStringLiteral("Gudang Tujuan Tidak boleh sama dengan asal...!!!"));
            return;
        }
        for (int i = 0; i < lines.size(); ++i)
            VsGrid->setTextMatrix(i + 1, M::ColGudang2, lines[i][M::ColGudang2]);
        return;
    }
    // Only quantity, the two prices and the discount enter the amount; an edit of another column
    // needs no recalculation.
    if (col != M::ColQty && col != M::ColHarga && col != M::ColHarga2 && col != M::ColPctDisc)
        return;
    mutasi::Lines lines = gridLines();
    // The line is recalculated in the copy and written back whole before the total is taken, since
    // RecalcTotal reads the grid again and would miss a change still in the copy.
    mutasi::applyQuantity(lines[row - 1]);
    putLine(row, lines[row - 1]);
    RecalcTotal();
}

void frmMutasiIn::cellLeft(int row, int col)
{
    // A row started as a new line that got no product is blanked again.
    if (col == M::ColProduk || voucher() || !VsGrid->textMatrix(row, M::ColProduk).trimmed().isEmpty())
        return;
    for (int c : {M::ColNo, M::ColNama, M::ColUnit, M::ColGudang, M::ColQty, M::ColHarga, M::ColJumlah})
        VsGrid->setTextMatrix(row, c, QString());
    // The remark is not blanked but set to the current header text, so it follows a header remark
    // changed in the meantime.
    VsGrid->setTextMatrix(row, M::ColKeterangan, txtEntri1->toPlainText());
}

void frmMutasiIn::openProductPicker(int row)
{
    // The answer tells only whether something was picked, so the row it belongs to is kept here
    // for productPicked.
    m_pickRow = row;
    openStockPicker(m_stock.get(), VsGrid->textMatrix(row, M::ColProduk), QStringLiteral("B"));
}

void frmMutasiIn::productPicked(bool picked)
{
    const int r = m_pickRow;
    // The window may have been unloaded or the rows reduced before the answer comes; then there is
    // no line to write to.
    if (!m_stock || r < 1 || r >= VsGrid->rows())
        return;
    if (picked) {
        productIntoLine(VsGrid, r, m_stock.get());
        // The second price is not among the product cells declared for the grid in the
        // constructor, so a pick has to set it separately.
        VsGrid->setTextMatrix(r, M::ColHarga2, documents::cellText(m_stock->HJualA()));
        return;
    }
    keepProductOrClear(VsGrid, r);
}

void frmMutasiIn::openBatchPicker(int r)
{
    // Voucher lines keep their batch. The row test also covers F3 pressed with the header as
    // current row, where row is 0.
    if (voucher() || r < 1 || r >= VsGrid->rows())
        return;
    pickBatch(r, VsGrid->textMatrix(r, M::ColProduk), dtpDate->date(), [this](int row, const PickedBatch& b) { batchPicked(row, b); });
}

void frmMutasiIn::batchPicked(int r, const PickedBatch& b)
{
    // The row is checked again because lines may have been removed between opening the picker and
    // its answer.
    if (r < 1 || r >= VsGrid->rows())
        return;
    mutasi::Lines lines = gridLines();
    // The chosen layer brings batch, source document, warehouse, quantity, price and expiry into
    // the line together, so the total has to be redone.
    mutasi::applyLayer(lines[r - 1], {b.batchNo, b.batchFaktur, b.gudang, b.qty, b.harga, b.expDate});
    putLine(r, lines[r - 1]);
    RecalcTotal();
}

bool frmMutasiIn::eventFilter(QObject* watched, QEvent* event)
{
    // F3 is taken only while no cell is being edited, and returning true keeps the grid from
    // handling it as well. Other keys go on to the base class, which has the line keys.
    if (watched == VsGrid && event->type() == QEvent::KeyPress && !VsGrid->isEditing()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F3) {
            openBatchPicker(VsGrid->row());
            return true;
        }
    }
    return DocumentEntryWindow::eventFilter(watched, event);
}

// --- copy from ---------------------------------------------------------------------------------------------------

void frmMutasiIn::CopyTransferSource()
{
    QList<mutasi::CopySource> sources;
    // A failed read returns before putLines, so the lines already in the grid stay.
    if (!mutasi::copySources(txtEntri2->text(), &sources)) {
        oSystem->IsError();
        return;
    }
    const mutasi::Lines lines = mutasi::copiedLines(sources);
    // The copied lines replace the whole grid, with one blank row for further entry. If nothing is
    // left to copy, just that blank row remains and the message follows.
    putLines(lines, 1);
    RecalcTotal();
    if (lines.isEmpty())
        oSystem->SayAlert(QStringLiteral("Mutasi ini telah tidak ada sisa yang bisa dilakukan penerimaan lagi") + QChar(13) + QChar(13)
                          + QStringLiteral("atau nomor mutasi yang dimasukkan tidak valid...!!!"));
}

// --- validation and save -----------------------------------------------------------------------------------------

bool frmMutasiIn::ValidateMutasi()
{
    // The answer is inverted: true stops the save. The cheap header checks come first and the
    // question last, so the operator is asked only about a transfer that passed them all.
    if (!periodOpen(dtpDate))
        return true;
    if (numberMissing(txtEntri0))
        return true;
    mutasi::Lines lines = gridLines();
    const mutasi::Refusal refusal = mutasi::validate(lines, txtEntri0->text());
    // The check may complete amount and expiry in the copy. Both are written back even when it
    // refuses, so the grid shows the values that were judged and gridLines later hands the same
    // ones to the save.
    for (int i = 0; i < lines.size(); ++i)
        for (int c : {M::ColJumlah, M::ColExpDate})
            VsGrid->setTextMatrix(i + 1, c, lines[i][c]);
    if (!refusal.message.isEmpty()) {
        // The row of a refusal counts as in the grid, from 1; without such a row the message
        // concerns no single line and the selection stays.
        if (refusal.row > 0)
            VsGrid->select(refusal.row, refusal.col);
        return refuse(refusal.message, VsGrid);
    }
    RecalcTotal();
    // Answering No gives true, which SaveMutasi takes as do not save.
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmMutasiIn::SaveMutasi()
{
    if (ValidateMutasi())
        return;
    mutasi::Draft d;
    // A new transfer goes without a number, so the preview in the box, which another operator may
    // have used meanwhile, is never stored as its key.
    d.number = isNew() ? QString() : txtEntri0->text().trimmed();
    d.date = dtpDate->date();
    d.remark = txtEntri1->toPlainText();
    d.copyFrom = txtEntri2->text();
    d.currency = cboUang->currentText();
    d.lines = gridLines();
    const DocumentSave::Result r = mutasi::saveDraft(d, isNew());
    saveDone(r, QStringLiteral("Mutasi ") + d.number + QStringLiteral(" telah di-approve atau di-posting, perubahan tidak disimpan...!!!"));
}

// --- insurance voucher -------------------------------------------------------------------------------------------

void frmMutasiIn::pickPartner()
{
    auto* picker = keepPicker(ui::WindowHost::instance<frmCustomer>());
    // The partner list is shared: a pick answers the window that opened it last.
    picker->setProperty("pickOwner", QVariant::fromValue<QObject*>(this));
    // The handler is connected before the list opens, so no answer is missed, and it ends with the
    // first one; otherwise each opening would leave another handler on the shared list.
    connect(
        picker, &ui::ChildWindow::MeClose, this,
        [this, picker](bool picked) {
            if (!picked || picker->property("pickOwner").value<QObject*>() != this || !m_customer)
                return;
            txtEntri3->setText(m_customer->CUST_ID);
            txtEntri4->setText(m_customer->Cust_Name);
        },
        Qt::SingleShotConnection);
    picker->ShowLookUp(m_customer.get(), txtEntri3->text());
}

void frmMutasiIn::PrintVoucher()
{
    if (txtEntri3->text().trimmed().isEmpty() || cboUang->currentText().trimmed().isEmpty()) {
        // The focus goes to the first box that is empty: the partner if it is blank, else the
        // currency.
        refuse(QStringLiteral("Bisnis Partner & Mata Uang tidak boleh kosong...!"),
               txtEntri3->text().trimmed().isEmpty() ? static_cast<QWidget*>(txtEntri3) : cboUang);
        return;
    }
    // A voucher that could not be stored is neither printed nor counted as saved.
    if (!SaveInsurancePrices())
        return;
    // The prices are stored by now, so the window counts as saved before printing is tried; a
    // failed print followed by closing still reports the change.
    setSaved();
    if (!PrintInsuranceVoucher())
        return;  // stored, not printed: the window stays for another try
    accept();
}

bool frmMutasiIn::SaveInsurancePrices()
{
    return mutasi::saveInsurancePrices(txtEntri0->text(), txtEntri3->text(), cboUang->currentText(), gridLines());
}

bool frmMutasiIn::PrintInsuranceVoucher()
{
    // Without the print right the answer is still true: the prices are stored, there is nothing to
    // try again, and PrintVoucher closes the window. False is returned only when the currency word
    // cannot be read.
    if (!oSystem->AllowAccess(QStringLiteral("INV_ORDER_JUAL"), 4, true))
        return true;
    const QString currency = cboUang->currentText().trimmed();
    QString word = QStringLiteral("Rupiah");
    if (currency != QLatin1String("IDR")) {
        // A currency that could not be read is told, never worded as rupiah.
        const std::optional<QString> unit = documents::currencyWord(currency);
        if (!unit)
            return false;
        word = *unit;
        nErrNo = 0;
    }
    documents::PrintJob job;
    job.templateName = QStringLiteral("MutasiInsurance");
    job.caption = QStringLiteral("Laporan Mutasi");
    job.number = txtEntri0->text().trimmed();
    // The amount in words comes from the lines in the grid, totalled by the voucher rule, and ends
    // with the currency word found above.
    job.parameters = {{QStringLiteral("TERBILANG"), mdlTerbilang::Terbilang(mutasi::total(gridLines(), true), word, QString())},
                      {QStringLiteral("PPN"), QStringLiteral("0")},
                      {QStringLiteral("DIBUAT"), oSystem->userid},
                      {QStringLiteral("PT"), sReportCompany},
                      {QStringLiteral("Keterangan"), m_data ? m_data->Uraian : QString()}};
    documents::DocumentServices::print(job);
    return true;
}

#include "moc_frmMutasiIn.cpp"
