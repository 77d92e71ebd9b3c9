/*
 * Runs the sheet window of one product from load to save, approval and print. loadSheet first
 * keeps the state an approval rests on in m_seen, then fills the grid and the approver box, from
 * which SetButtons works out the rights. SaveData and ApproveSheet hand that kept state, or the
 * approver in it, back to the database, so a stamp given meanwhile stops them. The data class
 * lives from onLoad to onUnload, so the steps that use m_stock need a loaded window. Grid row 0 is
 * the heading; a row from 1 on counts as a line once its `filled` cell holds text.
 */
#include "masters/products/StockSheetWindow.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "masters/pattern/ApprovalGuard.h"
#include "masters/pattern/LookUp.h"
#include "masters/pattern/MasterData.h"
#include "masters/pattern/WriteTransaction.h"
#include "masters/products/StockSheetGrid.h"
#include "masters/products/clsStock.h"
#include "platform/db/Connection.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/Grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char* const kPrintKey = "stockSheetPrint";

}  // namespace

StockSheetWindow::StockSheetWindow(const QString& sheetType, const QString& sheetName, const QString& captionPrefix,
                                   const Columns& columns)
    : m_type(sheetType), m_sheetName(sheetName), m_captionPrefix(captionPrefix), m_cols(columns)
{
    ui::FormBuilder f(this);
    VsGrid = new StockSheetGrid(this);
    VsGrid->setObjectName(QStringLiteral("VsGrid"));
    VsGrid->setMinimumSize(640, 300);
    f.addWide(VsGrid);
    txtEntri0 = f.text(QStringLiteral("txtEntri0"), QStringLiteral("Apporve By"), 50);
    txtEntri0->setReadOnly(true);
    Label1 = findChild<QLabel*>(QStringLiteral("lbltxtEntri0"));
    if (Label1)
        Label1->setObjectName(QStringLiteral("Label1"));
    cmdApprove = new QPushButton(QStringLiteral("Approve"), this);
    cmdApprove->setObjectName(QStringLiteral("cmdApprove"));
    f.rows()->addWidget(cmdApprove, 0, 2);
    cmdPrint = f.button(QStringLiteral("cmdPrint"), QStringLiteral("&Print"), QStringLiteral("Print"));
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    cmdCancel = cancel;
    // In a dialog Enter can press an auto-default button; here Enter belongs to the grid.
    for (QPushButton* b : {cmdApprove, cmdPrint, cmdSave, cmdCancel})
        b->setAutoDefault(false);
    connect(cmdApprove, &QPushButton::clicked, this, [this] { ApproveSheet(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintData(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { SaveData(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { closeWindow(); });

    // The flag is only ever set, so a refusal already made by another receiver stands.
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, [this](int row, int col, bool* cancel) {
        if (refuseEdit(row, col))
            *cancel = true;
    });
    // endedByEnter() holds only while afterEdit is being raised, so it is read here, inside the
    // slot, and passed on as a value.
    connect(VsGrid, &ui::LineGrid::afterEdit, this, [this](int row, int col) { afterCellEdit(row, col, VsGrid->endedByEnter()); });
    connect(VsGrid, &StockSheetGrid::enterKey, this, [this](int row, int col) { onEnterKey(row, col); });
    connect(VsGrid, &StockSheetGrid::deleteKey, this, [this](int row, int) { deleteLine(row); });

    // Print comes alive when the sheet print is registered.
    OpenerRegistry& registry = OpenerRegistry::instance();
    // With `this` as context the connection ends with the window. A window that is not open is
    // skipped, as loadSheet sets the buttons at its next load.
    connect(&registry, &OpenerRegistry::registered, this, [this] {
        if (isOpen())
            SetButtons();
    });
    connect(&registry, &OpenerRegistry::removed, this, [this] {
        if (isOpen())
            SetButtons();
    });
}

StockSheetWindow::~StockSheetWindow() = default;

void StockSheetWindow::ShowMe(const QString& xStockId)
{
    // xStockId is ignored for an open window, and lines typed but not yet saved stay in the grid.
    if (isOpen()) {
        bringToFront();
        return;
    }
    // Must precede the base call: the load reads the sheet by this code.
    m_stockId = xStockId;
    ui::ChildWindow::ShowMe();
    VsGrid->setFocus();
}

void StockSheetWindow::onLoad()
{
    m_stock = std::make_unique<clsStock>();
    loadSheet();
    setWindowTitle(m_captionPrefix + m_stockId);
}

void StockSheetWindow::loadSheet()
{
    // What an approval rests on is read before the lines: a save in between then shows as a change to the
    // approval, never as lines it did not see.
    m_seen = m_stock->SheetState(m_stockId);
    // Null means the read failed; a product that is not there gives an empty text that is not
    // null. The load goes on after a failure, but SaveData then refuses to write.
    if (m_seen.isNull())
        oSystem->SayAlert(oCnn->errorText());
    m_seenApprover = clsStock::SheetApprover(m_seen);
    LoadGrid();
    const LookUp product = lookUp(*m_stock, m_stockId);
    // This read comes after SheetState. An approval given between the two shows in the box but not
    // in m_seenApprover, so a save is still refused.
    if (product == LookUp::Found) {
        txtEntri0->setText(m_stock->ApproveBy());
        m_stockName = m_stock->STOCKNAME();
    } else if (product == LookUp::NotRead) {
        // The product could not be read: told, and the approval shown is the one the sheet's state holds, so
        // that Approve and Save follow the stamp rather than a read that found nothing.
        txtEntri0->setText(m_seenApprover);
    } else {
        txtEntri0->clear();
        m_stockName = QStringLiteral("-");
    }
    SetButtons();
}

void StockSheetWindow::onFirstActivate()
{
    setWindowTitle(m_captionPrefix + m_stockId);
    if (subWindow())
        subWindow()->setWindowTitle(windowTitle());
}

void StockSheetWindow::onUnload()
{
    // CloseData closes the main record set only; the second one, which holds the lines, goes with
    // the object.
    if (m_stock)
        m_stock->CloseData();
    m_stock.reset();
}

void StockSheetWindow::LoadGrid()
{
    openLines(*m_stock, m_stockId);
    // After a failed query the grid keeps what it had and afterLoadGrid is not called.
    if (oSystem->IsError())
        return;
    ui::Grid::SetVsGrid(m_stock.get(), VsGrid, m_stock->ListFields(), 1, true);
    afterLoadGrid();
}

// A cell holding only spaces counts as empty.
bool StockSheetWindow::isFilled(int row) const { return !VsGrid->textMatrix(row, m_cols.filled).trimmed().isEmpty(); }

// Row 1 can be edited at any time. With rows 1 and 2 filled, row 3 takes an edit and row 4 does
// not, because row 3 is still empty.
bool StockSheetWindow::refuseEdit(int row, int) const
{
    // Lines are filled from the top: a line below an empty one takes nothing.
    return row > 1 && !isFilled(row - 1);
}

void StockSheetWindow::enterOnQuantity()
{
    // rows() counts the heading: with rows() = 4 the last line is 3. If it is filled, a row is
    // added and row 4 selected; if not, row 3 is selected and no second empty line appears.
    const int last = VsGrid->rows() - 1;
    if (last >= 1 && isFilled(last))
        VsGrid->addRow();
    VsGrid->select(VsGrid->rows() - 1, m_cols.filled);
}

void StockSheetWindow::renumber()
{
    // Stops at the first empty row, whose number cell is left as it is. After row 2 of 3 is
    // removed, the former row 3 gets number 2.
    for (int r = 1; r < VsGrid->rows() && isFilled(r); ++r)
        VsGrid->setTextMatrix(r, 0, QString::number(r));
}

void StockSheetWindow::deleteLine(int row)
{
    // Keeps out the heading, a row number outside the grid and the empty entry line.
    if (row < 1 || row >= VsGrid->rows() || !isFilled(row))
        return;
    if (!oSystem->AskDialog(QStringLiteral("Delete This Detail Transaction...?")))
        return;
    // Only the grid changes here; the stored line goes when SaveData rewrites the sheet.
    VsGrid->removeRow(row);
    if (VsGrid->rows() < 2)
        VsGrid->addRow();  // a grid without lines would take no further line
    renumber();
    VsGrid->setFocus();
}

void StockSheetWindow::SetButtons()
{
    // Taken from the box, so the buttons follow what the operator sees. The comparison with userid
    // below is exact, letter case included.
    const QString approver = txtEntri0->text().trimmed();
    cmdApprove->setEnabled(approver.isEmpty() && oSystem->AllowAccess(QStringLiteral("SVC_TANDA_TERIMA"), 5, false));
    cmdSave->setEnabled(approver.isEmpty() || approver == oSystem->userid
                        || oSystem->AllowAccess(QStringLiteral("SVC_HS_APPROVE"), 5, false));
    // The approval plays no part here; PrintData tests it on the click and tells the operator.
    cmdPrint->setEnabled(OpenerRegistry::instance().has(QString::fromLatin1(kPrintKey))
                         && oSystem->AllowAccess(QStringLiteral("INV_STOCK"), 4, false));
}

bool StockSheetWindow::ValidData()
{
    bool any = false;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        if (!isFilled(r))
            continue;
        if (VsGrid->valueMatrix(r, m_cols.qty) <= 0) {
            VsGrid->select(r, m_cols.qty);
            oSystem->SayAlert(QStringLiteral("Qty harus lebih besar dari NOL ...!!!"));
            VsGrid->setFocus();
            return false;
        }
        any = true;
    }
    // Without this a save would delete the stored lines and insert none in their place.
    if (!any) {
        oSystem->SayAlert(QStringLiteral("Detail Transaksi tidak ada...!!!"));
        VsGrid->setFocus();
        return false;
    }
    return oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void StockSheetWindow::SaveData()
{
    if (!ValidData())
        return;
    using Sql = MasterData::Sql;
    // Opened after the questions of ValidData, so no row is held while the operator answers. A
    // return before the commit leaves the stored sheet as it was.
    WriteTransaction tx(WriteTransaction::Report::Alert, documentName());
    // The product held to the commit, with the approval this window loaded: an approval given meanwhile on
    // another workstation (which holds the same row) keeps the lines its approver saw. A sheet whose state
    // could not be read at load is not written over.
    if (m_seen.isNull()) {
        tx.fail(0, ApprovalGuard::staleText(documentName()));
        return;
    }
    // A NULL stamp is compared as '', which equals the empty m_seenApprover of an unapproved
    // sheet. Once someone has stamped the product, no row matches and the save ends here.
    if (!tx.holdUnchanged(QStringLiteral("select StockId from Inv_Stock where StockId = ? and trim(coalesce(Scope_Approve, '')) = ?"),
                          {m_stockId, m_seenApprover}))
        return;
    // The type keeps the delete to this sheet; the product's other sheet is stored in the same
    // table.
    Sql del(QStringLiteral(" delete from Inv_Stock_Scope_Delivery where Type = '%1' and StockId = ").arg(m_type));
    del.bind(m_stockId);
    if (!tx.run(del.text, del.params))
        return;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        if (!isFilled(r))
            continue;
        const Line l = lineValues(r);
        // SeqNo, the order in which the lines are read back, is not among these columns, so the
        // database supplies it.
        Sql ins(QStringLiteral(" insert into Inv_Stock_Scope_Delivery (Type, StockId, StockId2, StockName, Unit, Qty,"
                               " PackingList, Operator, Last_Mod_Date) values ('%1', ")
                    .arg(m_type));
        ins.bindList({m_stockId, l.stockId2, l.stockName, l.unit, VsGrid->valueMatrix(r, m_cols.qty), l.packingList,
                      oSystem->userid})
            << ", getdate())";
        if (!tx.run(ins.text, ins.params))
            return;
    }
    // When the commit fails the window stays open with its lines.
    if (!tx.commit())
        return;
    pick();  // closes the window with MeClose(true): the sheet was saved
}

void StockSheetWindow::ApproveSheet()
{
    if (!mayApprove())
        return;
    if (!txtEntri0->text().trimmed().isEmpty())
        return;
    if (!oSystem->AskDialog(QStringLiteral("Approve this transaction...?")))
        return;
    // The lookups of the lines move the data class's product; the stamp goes on the sheet's own.
    m_stock->setStockId(m_stockId);
    // m_seen is compared with the sheet as stored, so lines typed here but not saved have no part
    // in the approval.
    switch (m_stock->ApproveData(documentName(), m_seen)) {
    case ApprovalGuard::Result::Done:
        // Without this a later save from this window would look for an empty stamp and be refused
        // because of its own approval.
        m_seenApprover = oSystem->userid;
        txtEntri0->setText(oSystem->userid);
        SetButtons();
        break;
    // The reload replaces the grid, unsaved typing included, and renews m_seen, so the next
    // attempt is compared with what is now shown.
    case ApprovalGuard::Result::Stale:
        // Shown again as it is now, for the approver to look at before approving.
        loadSheet();
        break;
    case ApprovalGuard::Result::Failed:
        break;
    }
}

void StockSheetWindow::PrintData()
{
    if (txtEntri0->text().trimmed().isEmpty()) {
        oSystem->SayAlert(QStringLiteral("Mohon data dapat di approve terlebih dahulu sebelum dilakukan pencetakan..!!!"));
        return;
    }
    // The print is opened by its key alone, and `kind` tells it which of the product's sheets is
    // meant.
    OpenerRegistry::instance().open(QString::fromLatin1(kPrintKey), {{QStringLiteral("kind"), m_type},
                                                                     {QStringLiteral("code"), m_stockId},
                                                                     {QStringLiteral("name"), m_stockName}});
}

#include "moc_StockSheetWindow.cpp"
