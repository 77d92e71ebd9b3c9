#include "purchasing/frmOrderBeliReqIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentLineChecks.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/pattern/LookUp.h"
#include "masters/products/clsStock.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/TabStrip.h"
#include "purchasing/clsOrderBeliReq.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using documents::cellDate;
using documents::cellDateText;
using documents::cellNumber;
using documents::cellText;

namespace {

// Which cells of the request lines the operator edits, and which are numbers that recompute the line (the
// price and the first two percents are hidden, but a line keeps them).
const QList<DocumentEntryWindow::CellRule>& requestLineRules()
{
    using C = frmOrderBeliReqIn;
    static const QList<DocumentEntryWindow::CellRule> rules{
        {C::cProduk, true, false}, {C::cPick, true, false},  {C::cUnit, true, false},    {C::cHidden, true, false},
        {C::cQty, true, true},     {C::cHarga, true, true},  {C::cDisc1, true, true},    {C::cDisc2, false, true},
        {C::cDisc3, false, true},  {C::cDisc4, false, true}, {C::cReqDate, true, false}, {C::cKet, true, false}};
    return rules;
}

}  // namespace

frmOrderBeliReqIn::frmOrderBeliReqIn(QWidget* parent) : DocumentEntryWindowOf(parent)
{
    setObjectName(QStringLiteral("frmOrderBeliReqIn"));
    ui::FormBuilder f(this);
    addHeaderBoxes(f, {{&txtEntri[0], "txtEntri0", "PR No.", 20, Upper | ReadOnly},
                       {&dtpDate, "dtpDate", "Tanggal"},
                       {&txtEntri[1], "txtEntri1", "Order Penjualan", 20, Upper},
                       {&cmdOrder, "cmdOrder", "Find", 0, InRow},
                       {&txtKeterangan, "txtEntri11", "Keterangan", 200}});
    addLinePages(false);
    f.addWide(SSTab1);
    declareGrid(VsGrid, {1, true, {}, false, {cProduk, cNama, cUnit, cHarga}});

    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    cmdApprove = f.button(QStringLiteral("cmdApprove"), QStringLiteral("&Approve Data"));
    declare({QStringLiteral("Data Request Pembelian"), QStringLiteral("INV_PR"), txtEntri[1], txtKeterangan});
    txtEntri[0]->installEventFilter(this);
    txtEntri[1]->installEventFilter(this);

    connectSave(cmdSave, [this] { SaveData(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApprove, &QPushButton::clicked, this, [this] {
        // The request shown is the list's current row; changes not saved are not saved.
        if (m_data)
            m_data->ApproveTrans(true);
        reject();
    });
    connect(cmdOrder, &QPushButton::clicked, this, &frmOrderBeliReqIn::DrawSalesOrder);

    // The unit's list opens on the line's unit; a code found takes the product's purchase price.
    declareLines(VsGrid, {.rules = requestLineRules(),
                          .editing = [this](int row, int col) {
                              if (col == cUnit)
                                  setUnitList(VsGrid, cUnit, VsGrid->textMatrix(row, cUnit));
                          },
                          .start = [this](int row) { beginLine(row); },
                          .codeTyped = [this](int row, bool found) {
                              if (found)
                                  VsGrid->setTextMatrix(row, cHarga, cellText(m_stock->HBeli()));
                              VsGrid->ensureEntryRow();
                          },
                          .numberTyped = [this](int row, int) { CalcLine(row); },
                          .use = "B",
                          .stock = [this] { return m_stock.get(); }});
    // Leaving a cell of a line without product (other than its product cell) resets the line.
    wipeLinesLeftEmpty(VsGrid, cProduk, true, [this](int row) { resetLine(row); });
    // Enter, no cell edited: over the product's name and the hidden amount. In an editor: from the quantity to
    // the note, from the note to the code of the last line (a new one when the last is filled), past the
    // picker button from the code and past the hidden column from the unit, else the next column.
    setEnterMoves(VsGrid, {{cNama, 1}, {cJumlah, 1}},
                  {{cQty, cKet - cQty}, {cKet, 0, true}, {cProduk, 2}, {cUnit, 2}, {anyColumn, 1}});
    // Delete asks and removes a line; Insert adds one below a filled last line.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] { deleteLine(VsGrid); }, QStringLiteral("Hapus baris")}, {Qt::Key_Insert, [this] { insertLine(VsGrid); }, QStringLiteral("Sisipkan baris")}});
}

frmOrderBeliReqIn::~frmOrderBeliReqIn() = default;

void frmOrderBeliReqIn::onLoad()
{
    m_stock = std::make_unique<clsStock>();
    SSTab1->setCurrentIndex(0);
}

void frmOrderBeliReqIn::loadDocument(bool existing)
{
    if (existing) {
        m_data->GetData();
        enableSave(!m_data->Posted);
        txtEntri[0]->setText(m_data->NoFaktur);
        txtEntri[1]->setText(m_data->ORDER_PRODUKSI);
        txtKeterangan->setPlainText(m_data->Uraian);
        dtpDate->setDate(m_data->Tanggal);
        cmdApprove->setEnabled(true);
    } else {
        // A preview: the save draws the number again when another workstation took this one.
        offerNumber(txtEntri[0], QStringLiteral("Inv_Order_Request"), QStringLiteral("Order_no"), QStringLiteral("PR"));
        txtEntri[1]->clear();
        txtKeterangan->clear();
        dtpDate->setDate(oSystem->today());
        cmdApprove->setEnabled(false);
    }
    LoadLines();
}

void frmOrderBeliReqIn::LoadLines()
{
    m_data->OpenDataDtl(txtEntri[0]->text());
    if (!showGrid(m_data, VsGrid, m_data->ListFields()))
        return;
    setLineLeft(VsGrid);
}

// --- sales order ------------------------------------------------------------------------------------------------

void frmOrderBeliReqIn::DrawSalesOrder()
{
    const QString order = txtEntri[1]->text().trimmed();
    // The sales order's lines whose product the master knows, in the order's line order, with the master's
    // unit; and its planned delivery date as the lines' required date.
    sSQL = QStringLiteral(
        "select a.StockId, a.Qty, a.GudKet, b.Unit as UOM from Inv_Order_Penjualan_Detail a "
        "inner join Inv_Stock b on (a.StockId=b.StockId) where a.PTID=? and a.LOID=? and a.Order_No=? order by a.Seq_No");
    // Everything is read before the grid changes: a read that fails is told and leaves the typed lines as they were.
    const auto rs = oCnn->query(sSQL, {sPTID, sLOID, order});
    if (!rs || !rs->isOpen()) {
        oSystem->SayAlert(oCnn->errorText());
        return;
    }
    sSQL = QStringLiteral("select Tgl_Kirim from Inv_Order_Penjualan where PTID=? and LOID=? and Order_No=?");
    const auto head = oCnn->query(sSQL, {sPTID, sLOID, order});
    if (!head || !head->isOpen()) {
        oSystem->SayAlert(oCnn->errorText());
        return;
    }
    const QVariant due = head->Eof() ? QVariant() : head->value(QStringLiteral("Tgl_Kirim"));
    const QString dueText = due.isValid() && !due.isNull() ? cellDateText(due.toDate()) : QString();
    struct Drawn {
        QString code, name, unit, qty, ket;
    };
    QList<Drawn> drawn;
    clsStock probe;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        Drawn d{rs->text(QStringLiteral("StockId")), QString(), rs->text(QStringLiteral("UOM")),
                cellText(rs->number(QStringLiteral("Qty"))), rs->text(QStringLiteral("GudKet"))};
        const LookUp product = lookUp(probe, d.code);
        if (product == LookUp::NotRead)
            return;
        if (product == LookUp::Found)
            d.name = probe.STOCKNAME();
        drawn << d;
    }
    VsGrid->setRows(1);
    VsGrid->addRow();
    int r = 1;
    for (const Drawn& d : drawn) {
        VsGrid->setTextMatrix(r, cNo, QString::number(r));
        VsGrid->setTextMatrix(r, cProduk, d.code);
        VsGrid->setTextMatrix(r, cNama, d.name);
        VsGrid->setTextMatrix(r, cUnit, d.unit);
        VsGrid->setTextMatrix(r, cQty, d.qty);
        VsGrid->setTextMatrix(r, cReqDate, dueText);
        VsGrid->setTextMatrix(r, cKet, d.ket);
        VsGrid->addRow();
        ++r;
    }
    setLineLeft(VsGrid);
}

// --- line grid ----------------------------------------------------------------------------------------------------

void frmOrderBeliReqIn::beginLine(int row)
{
    VsGrid->setTextMatrix(row, cNo, QString::number(row));
    for (int c = cQty; c <= cJumlah; ++c)
        VsGrid->setTextMatrix(row, c, QStringLiteral("0"));
    VsGrid->setTextMatrix(row, cKet, txtKeterangan->toPlainText());
}

void frmOrderBeliReqIn::resetLine(int row)
{
    for (int c : {int(cNo), int(cNama), int(cUnit), int(cDisc1), int(cDisc2), int(cDisc3), int(cDisc4), int(cDisc), int(cJumlah)})
        VsGrid->setTextMatrix(row, c, QString());
    VsGrid->setTextMatrix(row, cQty, QStringLiteral("0"));
    VsGrid->setTextMatrix(row, cHarga, QStringLiteral("0"));
    VsGrid->setTextMatrix(row, cKet, txtKeterangan->toPlainText());
}

void frmOrderBeliReqIn::linePicked(int r, bool picked)
{
    if (picked) {
        productIntoLine(VsGrid, r, m_stock.get());
        VsGrid->setTextMatrix(r, cHarga, cellText(m_stock->HBeli()));
        VsGrid->ensureEntryRow();
        return;
    }
    keepProductOrClear(VsGrid, r);
}

// The cascade over the gross as it is (a request does not round it first).
void frmOrderBeliReqIn::CalcLine(int row)
{
    const auto a = documents::cascadeLine(
        cellNumber(VsGrid->textMatrix(row, cQty)), cellNumber(VsGrid->textMatrix(row, cHarga)),
        {cellNumber(VsGrid->textMatrix(row, cDisc1)), cellNumber(VsGrid->textMatrix(row, cDisc2)),
         cellNumber(VsGrid->textMatrix(row, cDisc3)), cellNumber(VsGrid->textMatrix(row, cDisc4))},
        documents::Gross::Unrounded);
    VsGrid->setTextMatrix(row, cDisc, cellText(a.discount));
    VsGrid->setTextMatrix(row, cJumlah, cellText(a.gross - cellNumber(VsGrid->textMatrix(row, cDisc))));
}

// --- keys ---------------------------------------------------------------------------------------------------------

bool frmOrderBeliReqIn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((watched == txtEntri[0] || watched == txtEntri[1]) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
    }
    return DocumentEntryWindow::eventFilter(watched, event);
}

// --- validation and save --------------------------------------------------------------------------------------------

bool frmOrderBeliReqIn::ValidData()
{
    if (numberMissing(txtEntri[0]))
        return true;
    int counted = 0;
    const QDate today = oSystem->today();
    for (int r = 1; r < VsGrid->rows(); ++r) {
        switch (documents::checkDateCell(VsGrid->textMatrix(r, cReqDate), today)) {
        case documents::DateCell::NotADate:
            return refuse(QStringLiteral("Tanggal Require yang dimasukkan Salah...!!!"), VsGrid);
        case documents::DateCell::BeforeToday:
            return refuse(QStringLiteral("Tanggal Require  yang dimasukkan harus lebih besar dari tgl hari ini...!!!"), VsGrid);
        default:
            break;
        }
        if (!hasKey(VsGrid, r)) {
            VsGrid->setTextMatrix(r, cJumlah, QStringLiteral("0"));
            continue;
        }
        if (documents::keyTakenLater(VsGrid, r))
            return refuse(QStringLiteral("Kode Stock ") + VsGrid->textMatrix(r, cProduk).trimmed() + QStringLiteral(" double ...!!!"),
                          VsGrid);
        if (cellNumber(VsGrid->textMatrix(r, cQty)) <= 0)
            return refuseCell(VsGrid, r, cQty, QStringLiteral("Qty harus lebih besar dari NOL ...!!!"));
        CalcLine(r);
        ++counted;
    }
    // Each line was computed again above; the request keeps no totals.
    return nothingOrNotConfirmed(counted, VsGrid, [] {});
}

void frmOrderBeliReqIn::SaveData()
{
    if (ValidData())
        return;
    clsOrderBeliReq::Draft d;
    d.number = txtEntri[0]->text().trimmed();
    d.date = dtpDate->date();
    d.keterangan = txtKeterangan->toPlainText();
    d.salesOrder = txtEntri[1]->text();
    for (int r : keyedRows(VsGrid)) {
        clsOrderBeliReq::Line l;
        l.stockId = VsGrid->textMatrix(r, cProduk).trimmed();
        l.unit = VsGrid->textMatrix(r, cUnit);
        l.qty = cellNumber(VsGrid->textMatrix(r, cQty));
        l.harga = cellNumber(VsGrid->textMatrix(r, cHarga));
        for (int i = 0; i < 4; ++i)
            l.pct[i] = cellNumber(VsGrid->textMatrix(r, cDisc1 + i));
        l.jlhDisc = cellNumber(VsGrid->textMatrix(r, cDisc));
        l.keterangan = VsGrid->textMatrix(r, cKet);
        l.dueDate = cellDate(VsGrid->textMatrix(r, cReqDate));
        d.lines << l;
    }
    const DocumentSave::Result r = clsOrderBeliReq::SaveRequest(d, isNew());
    saveDone(r, QStringLiteral("Request ini telah di-approve, perubahan tidak disimpan...!!!"));
}

#include "moc_frmOrderBeliReqIn.cpp"
