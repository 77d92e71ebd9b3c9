#include "stock/frmAdjustIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentMath.h"
#include "ledger/clsGL.h"
#include "ledger/frmGL.h"
#include "masters/pattern/LookUp.h"
#include "masters/products/clsStock.h"
#include "masters/products/frmStock.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/WindowHost.h"
#include "stock/AdjustEntryData.h"
#include "stock/clsAdjust.h"
#include "stock/clsOrderProduksi.h"
#include "stock/frmOrderProduksi.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>

using namespace adjust;

namespace {

QString kindText(const QString& kind)
{
    if (kind == QLatin1String("R"))
        return QStringLiteral("Pemakaian Produksi");
    if (kind == QLatin1String("G"))
        return QStringLiteral("Hasil Produksi");
    return QStringLiteral("Adjustment");
}

QString accountLabel(const QString& kind)
{
    if (kind == QLatin1String("R"))
        return QStringLiteral("Acc Pemakaian Produksi");
    if (kind == QLatin1String("G"))
        return QStringLiteral("Acc Hasil Produksi");
    return QStringLiteral("Acc Adjustment");
}

// The cells of a line the operator may edit at all, the quantity and the price read back as numbers; which of
// them a line of the kind takes is mayEdit's.
const QList<DocumentEntryWindow::CellRule>& adjustLineRules()
{
    static const QList<DocumentEntryWindow::CellRule> rules{
        {cProduk, true, false}, {cPick, true, false},  {cUnit, true, false},    {cQty, true, true},  {cGudang, true, false},
        {cHarga, true, true},   {cBatchNo, true, false}, {cExpDate, true, false}, {cKet, true, false}};
    return rules;
}

}  // namespace

frmAdjustIn::frmAdjustIn(QWidget* parent) : DocumentEntryWindowOf(parent)
{
    setObjectName(QStringLiteral("frmAdjustIn"));
    ui::FormBuilder f(this);
    addHeaderBoxes(f, {{&txtEntri0, "txtEntri0", "No Faktur ", 20, Upper | ReadOnly},
                       {&dtpDate, "dtpDate", "Tanggal"},
                       {&txtEntri1, "txtEntri1", "Keterangan", 200}});

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QFormLayout(Frame1);
    auto* orderRow = new QHBoxLayout();
    txtEntri2 = new QLineEdit(Frame1);
    txtEntri2->setObjectName(QStringLiteral("txtEntri2"));
    txtEntri2->setMaxLength(20);
    txtEntri2->setReadOnly(true);
    cmdVendor = new QPushButton(QStringLiteral("---"), Frame1);
    cmdVendor->setObjectName(QStringLiteral("cmdVendor"));
    orderRow->addWidget(txtEntri2);
    orderRow->addWidget(cmdVendor);
    // The order's (or result's) number, who ordered it and the department, each said by its label.
    auto* orderLabel = new QLabel(QStringLiteral("No Order"), Frame1);
    orderLabel->setBuddy(txtEntri2);
    frame->addRow(orderLabel, orderRow);
    txtEntri3 = new QLineEdit(Frame1);
    txtEntri3->setObjectName(QStringLiteral("txtEntri3"));
    txtEntri3->setMaxLength(50);
    txtEntri3->setEnabled(false);
    txtEntri4 = new QLineEdit(Frame1);
    txtEntri4->setObjectName(QStringLiteral("txtEntri4"));
    txtEntri4->setMaxLength(250);
    txtEntri4->setEnabled(false);
    frame->addRow(QStringLiteral("Order Oleh"), txtEntri3);
    frame->addRow(QStringLiteral("Dept"), txtEntri4);
    f.addWide(Frame1, 0);

    auto [acc, accButton] = f.lookup(QStringLiteral("txtEntri5"), QStringLiteral("Acc Adjustment"), 20, QStringLiteral("cmdAcc0"),
                                     QStringLiteral("---"), false);
    txtEntri5 = acc;
    txtEntri5->setReadOnly(true);
    txtEntri5->setEnabled(false);
    cmdAcc0 = accButton;
    Label12 = findChild<QLabel*>(QStringLiteral("lbltxtEntri5"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    f.row(QString(), {Label2});

    VsGrid = new ui::LineGrid(this);
    VsGrid->setObjectName(QStringLiteral("VsGrid"));
    VsGrid->setToolTip(QStringLiteral("F3  = Look Up Batch"));
    f.addWide(VsGrid);
    addHeaderBoxes(f, {{&tdbTotal, "tdbTotal", "Total", 0, ReadOnly}});
    declareGrid(VsGrid, {1, true, {}, false, {cProduk, cNama, cUnit, cHarga}});

    using F = decltype(m_fields);
    m_fields.bind(txtEntri0, &clsAdjust::NoFaktur, nullptr, F::Kept)
        .bind(txtEntri1, &clsAdjust::Uraian, &Draft::notes)
        .bind(txtEntri2, &clsAdjust::ORDERNO, &Draft::order)
        .bind(dtpDate, &clsAdjust::Tanggal, &Draft::date)
        .bind(txtEntri5, &clsAdjust::AccAdjust, &Draft::account, F::Kept);

    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    connectSave(cmdSave, [this] { SaveAdjust(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAcc0, &QPushButton::clicked, this, &frmAdjustIn::pickAccount);
    connect(cmdVendor, &QPushButton::clicked, this, &frmAdjustIn::pickProduction);

    // A new line starts at nought with the document's notes; a code found is priced at its purchase price in an
    // adjustment, at nought in production, where the batch pick prices it.
    declareLines(VsGrid, {.rules = adjustLineRules(),
                          .refuses = [this](int row, int col) { return !mayEdit(m_kind, gridLines(), row, col); },
                          .editing = [this](int row, int col) {
                              if (col == cUnit)
                                  LoadUnitList(VsGrid->textMatrix(row, cUnit));
                          },
                          .start = [this](int row) {
                              setCells(VsGrid, row, {cQty, cHarga, cJumlah}, QStringLiteral("0"));
                              setCells(VsGrid, row, {cBatchNo, cExpDate, cBatchFaktur});
                              VsGrid->setTextMatrix(row, cKet, notes());
                          },
                          .codeTyped = [this](int row, bool found) {
                              if (found)
                                  VsGrid->setTextMatrix(row, cHarga, m_kind == QLatin1String("A") ? documents::cellText(m_stock->HBeli())
                                                                                                  : QStringLiteral("0"));
                          },
                          .numberTyped = [this](int row, int) { quantityTyped(row); },
                          .use = "B",
                          .stock = [this] { return m_stock.get(); }});
    // A row prepared as a new line that got no product is blanked again when left (its warehouse stays).
    wipeLinesLeftEmpty(VsGrid, cProduk, true, [this](int row) {
        setCells(VsGrid, row, {cNo, cNama, cUnit, cQty, cHarga, cJumlah, cBatchNo, cExpDate, cBatchFaktur});
        VsGrid->setTextMatrix(row, cKet, notes());
    });
    // Delete asks and removes a line (none of a production output); F3 picks the cost layer of an outgoing
    // line; F5 splits one unit off a production-output line.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] {
                              if (m_kind != QLatin1String("G"))
                                  deleteLine(VsGrid);
                          }, QStringLiteral("Hapus baris")},
                         {Qt::Key_F3, [this] { openBatchPicker(); }, QStringLiteral("Pilih batch")},
                         {Qt::Key_F5, [this] {
                              if (m_kind == QLatin1String("G"))
                                  splitCurrentLine();
                          }, QStringLiteral("Pecah satu unit")}});
}

frmAdjustIn::~frmAdjustIn() = default;

void frmAdjustIn::onLoad()
{
    m_kind = m_data->Tipe;  // the list's data class (ShowMe) is of the kind this window shows
    m_gl = std::make_unique<clsGL>();
    m_gl->setLookType(QStringLiteral("1"));
    m_order = std::make_unique<clsOrderProduksi>();
    m_stock = std::make_unique<clsStock>();
    for (QWidget* w : {static_cast<QWidget*>(Label12), static_cast<QWidget*>(txtEntri5), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(cmdAcc0)})
        if (w)
            w->setVisible(bIsProduction);
    // The kind decides the caption and the rights module; a loaded document keeps the focus where it falls.
    declare({kindText(m_kind), rightsModule(m_kind), txtEntri1, nullptr});
    const bool production = m_kind == QLatin1String("R") || m_kind == QLatin1String("G");
    Frame1->setVisible(production);
    Frame1->setTitle(m_kind == QLatin1String("G") ? QStringLiteral("Hasil Produksi") : QStringLiteral("Order Produksi"));
    if (Label12)
        Label12->setText(accountLabel(m_kind));
    m_costRight = oSystem->AllowAccess(QStringLiteral("INV_STOCK"), 5, false);
    tdbTotal->setVisible(m_costRight);

    // Enter with no cell edited steps over the name and the amount; inside an editor it moves on, past the
    // picker button from the product and past the quantity from the unit. From the note of an adjustment it
    // goes to the product of a new last line.
    const bool typed = m_kind == QLatin1String("A");
    setEnterMoves(VsGrid, {{cNama, 1}, {cJumlah, 1}},
                  {{cProduk, 2}, {cUnit, 2}, {cKet, 0, typed}, {anyColumn, 1}});
    setLineLeft(VsGrid);
}

void frmAdjustIn::onUnload()
{
    DocumentEntryWindowOf::onUnload();
    m_gl.reset();
    m_order.reset();
    m_stock.reset();
}

QString frmAdjustIn::notes() const { return txtEntri1->toPlainText(); }

// --- header -----------------------------------------------------------------------------------------------

void frmAdjustIn::loadDocument(bool existing)
{
    if (existing) {
        m_data->GetData();
        // An approved document is as settled as a posted one.
        enableSave(!m_data->Posted && m_data->Approve.trimmed().isEmpty());
        m_fields.load(*m_data);
        m_order->Tipe = m_kind;
        // The order's and the account's names are looked up: one that cannot be read is told, never shown as a
        // blank as if the document named none.
        if (!m_data->ORDERNO.trimmed().isEmpty() && lookUp(*m_order, m_data->ORDERNO) == LookUp::Found) {
            txtEntri3->setText(m_order->OrderOleh);
            txtEntri4->setText(m_order->DeptId);
        }
    } else {
        cmdSave->setEnabled(true);
        m_fields.clear();
        offerNumber(txtEntri0, QStringLiteral("Inv_Adjust"), QStringLiteral("NoFaktur"), numberPrefix(m_kind));
        for (QLineEdit* box : {txtEntri3, txtEntri4})
            box->clear();
        txtEntri5->setText(defaultAccount(m_kind));
    }
    Label2->clear();
    if (!txtEntri5->text().trimmed().isEmpty() && lookUp(*m_gl, txtEntri5->text()) == LookUp::Found)
        Label2->setText(m_gl->Description());
    LoadLines();
}

void frmAdjustIn::LoadLines()
{
    // A new document has no stored lines, whatever document its preview number may meanwhile name.
    m_data->OpenDataDtl(isNew() ? QString() : txtEntri0->text().trimmed());
    if (!showGrid(m_data, VsGrid, m_data->ListFields()))
        return;
    // Production use with stored lines gets no empty line: its lines come from the order and the batch split.
    db::Recordset* rs = m_data->DataSource(1);
    if (m_kind == QLatin1String("R") && rs && rs->isOpen() && rs->RecordCount() > 0)
        VsGrid->setRows(VsGrid->rows() - 1);
    LoadUnitList(QString());
    LoadWarehouseList();
    RefreshTotal();
}

void frmAdjustIn::pickAccount()
{
    frmGL picker;
    picker.setParent(this, picker.windowFlags());  // back to this window when it closes
    bool picked = false;
    connect(&picker, &frmGL::MeClose, this, [&picked](bool p) { picked = p; });
    picker.ShowLookUp(m_gl.get(), txtEntri5->text(), QStringLiteral("1"));
    activateWindow();
    if (!picked)
        return;
    txtEntri5->setText(m_gl->ID());
    Label2->setText(m_gl->Description());
}

void frmAdjustIn::pickProduction()
{
    m_order->Tipe = m_kind;
    frmOrderProduksi picker;
    picker.setParent(this, picker.windowFlags());  // back to this window when it closes
    bool picked = false;
    connect(&picker, &frmOrderProduksi::MeClose, this, [&picked](bool p) { picked = p; });
    picker.ShowLookUp(m_order.get(), txtEntri2->text());
    activateWindow();
    VsGrid->setFocus();
    if (!picked)
        return;
    txtEntri2->setText(m_order->NoFaktur);
    txtEntri3->setText(m_order->OrderOleh);
    txtEntri4->setText(m_order->DeptId);
    txtEntri1->setPlainText(m_order->Uraian);
    LoadProductionLines();
}

// --- grid model -------------------------------------------------------------------------------------------

Lines frmAdjustIn::gridLines() const
{
    Lines out;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        Line l;
        for (int c = 0; c < colCount; ++c)
            l[c] = VsGrid->textMatrix(r, c);
        out.append(l);
    }
    return out;
}

void frmAdjustIn::putLine(int row, const Line& line)
{
    for (int c = 0; c < colCount; ++c)
        VsGrid->setTextMatrix(row, c, line[c]);
}

void frmAdjustIn::putLines(const Lines& lines, int spareRows)
{
    VsGrid->setRows(1 + int(lines.size()) + spareRows);
    VsGrid->clearCells();
    for (int i = 0; i < lines.size(); ++i)
        putLine(i + 1, lines[i]);
}

void frmAdjustIn::RefreshTotal() { tdbTotal->setValue(linesTotal(gridLines())); }

void frmAdjustIn::LoadUnitList(const QString& unit)
{
    if (!setUnitList(VsGrid, cUnit, unit))
        oSystem->IsError();
}

void frmAdjustIn::LoadWarehouseList()
{
    if (!setWarehouseList(VsGrid, cGudang))
        oSystem->IsError();
}

double frmAdjustIn::RemainingOrderQty(const QString& order, const QString& number, const QString& product, double qty)
{
    std::optional<double> open;
    if (!openOnOrder(order, number, product, &open)) {
        oSystem->SayAlert(sErrMsg);
        nErrNo = 0;
        sErrMsg.clear();
        return 0;
    }
    return remainingOrderQty(open, gridLines(), product, qty);
}

void frmAdjustIn::LoadProductionLines()
{
    QList<SourceLine> source;
    if (!productionSource(m_kind, txtEntri2->text().trimmed(), &source)) {
        oSystem->IsError();
        return;
    }
    putLines(productionLines(m_kind, source, txtEntri3->text(), notes()));
    RefreshTotal();
}

// --- grid events ------------------------------------------------------------------------------------------

// A quantity or price typed (read back as a number): the quantity signed by kind, production use no more than
// its order has open, the amount.
void frmAdjustIn::quantityTyped(int row)
{
    Lines lines = gridLines();
    Line& line = lines[row - 1];
    const double typed = line.number(cQty);
    if (m_kind == QLatin1String("R")) {
        const double remaining =
            RemainingOrderQty(txtEntri2->text().trimmed(), txtEntri0->text().trimmed(), line[cProduk], std::fabs(typed));
        line.setNumber(cQty, productionUseQty(typed, remaining));
    } else if (m_kind == QLatin1String("G")) {
        line.setNumber(cQty, std::fabs(typed));
    }
    applyQuantity(line);
    putLine(row, line);
    RefreshTotal();
}

void frmAdjustIn::linePicked(int r, bool picked)
{
    // Production lines come from their order or result: a product picked there changes nothing.
    if (m_kind != QLatin1String("A") || !m_stock)
        return;
    if (picked) {
        productIntoLine(VsGrid, r, m_stock.get());
        VsGrid->setTextMatrix(r, cHarga, QStringLiteral("0"));
    } else {
        const int current = VsGrid->row() >= 1 ? VsGrid->row() : r;
        clsStock probe;
        if (!probe.FindData(VsGrid->textMatrix(current, cProduk).trimmed())) {
            setCells(VsGrid, r, {cProduk, cNama, cUnit});
            VsGrid->setTextMatrix(r, cHarga, QStringLiteral("0"));
        }
    }
    setCells(VsGrid, r, {cBatchNo, cExpDate, cBatchFaktur});
}

void frmAdjustIn::openBatchPicker()
{
    const int r = VsGrid->row();
    if (r < 1 || r >= VsGrid->rows() || documents::cellNumber(VsGrid->textMatrix(r, cQty)) >= 0)
        return;
    if (VsGrid->textMatrix(r, cProduk).trimmed().isEmpty())
        return;
    pickBatch(r, VsGrid->textMatrix(r, cProduk), dtpDate->date(), [this](int row, const PickedBatch& b) { batchPicked(row, b); });
}

void frmAdjustIn::batchPicked(int row, const PickedBatch& b)
{
    const int m = row - 1;
    Lines lines = gridLines();
    if (m < 0 || m >= lines.size())
        return;
    Layer layer;
    layer.batchNo = b.batchNo;
    layer.batchFaktur = b.batchFaktur;
    layer.gudang = b.gudang;
    layer.qty = b.qty;
    layer.harga = b.harga;
    layer.expDate = b.expDate;
    const int before = int(lines.size());
    applyLayer(lines, m, layer, m_kind);
    if (lines.size() != before)
        VsGrid->setRows(1 + int(lines.size()));
    for (int i = m; i < lines.size(); ++i)
        putLine(i + 1, lines[i]);
    RefreshTotal();
}

void frmAdjustIn::splitCurrentLine()
{
    const int c = VsGrid->row() - 1;
    Lines lines = gridLines();
    if (c < 0 || c >= lines.size() || !lines[c].keyed() || lines[c].number(cQty) <= 1)
        return;
    if (!oSystem->AskDialog(QStringLiteral("Apakah anda ingin split item code ini...?")))
        return;
    if (!splitUnit(lines, c))
        return;
    putLines(lines);
    VsGrid->select(c + 1, cBatchNo);
    RefreshTotal();
}

// --- validation and save ----------------------------------------------------------------------------------

bool frmAdjustIn::ValidateAdjust()
{
    if (!periodOpen(dtpDate))
        return true;
    const QDate date = dtpDate->date();
    if (numberMissing(txtEntri0))
        return true;
    if (m_kind == QLatin1String("R") || m_kind == QLatin1String("G")) {
        if (txtEntri2->text().trimmed().isEmpty())
            return refuse(QStringLiteral("No Order tidak boleh kosong...!!!"), txtEntri2);
        m_order->Tipe = m_kind;
        const LookUp order = lookUp(*m_order, txtEntri2->text().trimmed());
        // An order that could not be read has a date not known: told, and nothing is saved.
        if (order == LookUp::NotRead)
            return true;
        if (order == LookUp::Found && date < m_order->Tanggal)
            return refuse(QStringLiteral("Tanggal tidak boleh lebih kecil dari ")
                              + (m_kind == QLatin1String("G") ? QStringLiteral("Hasil ") : QStringLiteral("Order "))
                              + QStringLiteral("Produksi ...!!!"),
                          dtpDate);
    }
    int counted = 0;
    const QDate today = oSystem->today();
    for (int r = 1; r < VsGrid->rows(); ++r) {
        if (VsGrid->textMatrix(r, cProduk).trimmed().isEmpty()) {
            VsGrid->setTextMatrix(r, cJumlah, QStringLiteral("0"));
            continue;
        }
        if (VsGrid->textMatrix(r, cGudang).trimmed().isEmpty())
            return refuseCell(VsGrid, r, cGudang, QStringLiteral("Gudang tidak boleh kosong...!!!"));
        const double qty = documents::cellNumber(VsGrid->textMatrix(r, cQty));
        if (qty == 0)
            return refuseCell(VsGrid, r, cQty, QStringLiteral("Qty tidak boleh sama dengan NOL ...!!!"));
        ++counted;
        const QString exp = VsGrid->textMatrix(r, cExpDate).trimmed();
        if (!exp.isEmpty()) {
            const QDate d = cellDate(exp);
            if (!d.isValid())
                return refuse(QStringLiteral("Tanggal Expire yang dimasukkan Salah...!!!"), VsGrid);
            if (qty > 0 && d < today)
                return refuse(QStringLiteral("Tanggal Expire yang dimasukkan harus lebih besar dari tgl hari ini...!!!"), VsGrid);
        }
    }
    return nothingOrNotConfirmed(counted, VsGrid, [this] { RefreshTotal(); });
}

void frmAdjustIn::SaveAdjust()
{
    if (ValidateAdjust())
        return;
    Draft d;
    d.kind = m_kind;
    d.number = isNew() ? QString() : txtEntri0->text().trimmed();
    m_fields.save(d);
    d.lines = gridLines();
    saveDone(saveDraft(d, isNew()), QStringLiteral("Dokumen ini telah di-approve atau di-posting, perubahan tidak disimpan...!!!"));
}

#include "moc_frmAdjustIn.cpp"
