/*
 * Edits one release note: fills the boxes and the line grid, then turns them back into a draft for
 * saving. ShowMe stores the document pointer that loadDocument and LoadLines read through, so it
 * has to be set before the entry is shown; onUnload drops it. Grid lines come either from the
 * stored note or from the held-goods picker, which hands its choice over in PickedLines. SaveData
 * goes on only when ValidData returns false, and both count a row as a line by its product cell.
 */
#include "sales/frmCabutDOIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/PartnerRelation.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/TabStrip.h"
#include "sales/clsCabutDO.h"
#include "sales/frmTitipDO.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using documents::cellNumber;
using documents::cellText;

namespace {

// A release line is taken from a held line; the operator only chooses its warehouse.
const QList<DocumentEntryWindow::CellRule>& releaseLineRules()
{
    // Built once and returned by reference, so each edit attempt reads the same list.
    static const QList<DocumentEntryWindow::CellRule> rules{{frmCabutDOIn::cGudang, true, false}};
    return rules;
}

// Editing, deleting, checking and saving use this one key column. If they differed, a row could be
// saved without having been checked.
constexpr int kReleaseKey = frmCabutDOIn::cProduk;

}  // namespace

frmCabutDOIn::frmCabutDOIn(QWidget* parent) : GoodsEntryWindow(parent)
{
    setObjectName(QStringLiteral("frmCabutDOIn"));
    ui::FormBuilder f(this);
    txtEntri[0] = f.text(QStringLiteral("txtEntri0"), QStringLiteral("No Faktur"), 20, true);
    txtEntri[0]->setReadOnly(true);
    dtpDate = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal"));
    // loadDocument clears txtEntri 1 to 6 without a null check, so those boxes must exist once the
    // header is built.
    cmdVendor = addPartnerBlock(f, PartnerKind::Customer, txtEntri, true);
    auto* tabs = new ui::TabStrip(this, QStringLiteral("SSTab1"));
    VsGrid = addGridPage(tabs, QStringLiteral("tabDetail"), QStringLiteral("Detail"), QStringLiteral("VsGrid"));
    f.addWide(tabs);
    txtKeterangan = f.memo(QStringLiteral("txtEntri7"), QStringLiteral("Keterangan"), 200);
    cmdLookUp = new QPushButton(QStringLiteral("LookUp Titip DO"), this);
    cmdLookUp->setObjectName(QStringLiteral("cmdLookUp"));
    // In a dialog a push button is auto-default, so Enter in a box could otherwise open the
    // picker.
    cmdLookUp->setAutoDefault(false);
    f.row(QString(), {cmdLookUp});
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    declare({QStringLiteral("Data Cabut DO"), QStringLiteral("INV_JUAL"), VsGrid, nullptr});

    // The customer's code left looks the customer up.
    whenLeft(txtEntri[1], [this] {
        // Focus also moves while the window is hidden; no customer lookup may start then.
        if (isVisible())
            findPartner(txtEntri[1]->text());
    });
    connectSave(cmdSave, [this] { SaveData(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdLookUp, &QPushButton::clicked, this, &frmCabutDOIn::LookUpTitipDO);
    connect(cmdVendor, &QPushButton::clicked, this,
            [this] { openPartnerPicker([this](bool picked) { customerPicked(picked); }); });
    // The handler only ever sets the flag to true, so it does not undo a refusal already made.
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, [this](int row, int col, bool* cancelEdit) {
        if (!allowEdit(VsGrid, releaseLineRules(), row, col, kReleaseKey))
            *cancelEdit = true;
    });
    // Delete asks and removes a line.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] { deleteLine(VsGrid, kReleaseKey); }, QStringLiteral("Hapus baris")}});
}

frmCabutDOIn::~frmCabutDOIn() = default;

void frmCabutDOIn::ShowMe(clsCabutDO* data, bool isNew)
{
    // Tested before m_data changes: when the shown document stays, the window must keep pointing
    // at that one.
    if (keepShownDocument())
        return;
    // The window never deletes this object; the caller has to keep it alive until onUnload.
    m_data = data;
    showEntry(isNew);
}

void frmCabutDOIn::onUnload()
{
    // The base class unloads first, while m_data still points at the document.
    DocumentEntryWindow::onUnload();
    m_data = nullptr;
}

void frmCabutDOIn::loadDocument(bool existing)
{
    if (existing) {
        m_data->GetData();
        // A posted note can be opened and read, but its save is switched off.
        enableSave(!m_data->Posted);
        txtEntri[0]->setText(m_data->NoFaktur);
        txtEntri[1]->setText(m_data->CUST_ID);
        // Kept for customerPicked, which compares a newly picked customer with the one the note
        // was loaded with.
        m_loadedCustomer = m_data->CUST_ID;
        findPartner(m_data->CUST_ID, false);
        txtKeterangan->setPlainText(m_data->Uraian);
        dtpDate->setDate(m_data->Tanggal);
    } else {
        m_loadedCustomer.clear();
        dtpDate->setDate(oSystem->today());
        offerNumber(txtEntri[0], QStringLiteral("Inv_Cabut_DO"), QStringLiteral("do"), QStringLiteral("DO"));
        // Starts at 1 because box 0 holds the number offered just above.
        for (int i = 1; i <= 6; ++i)
            txtEntri[i]->clear();
        txtKeterangan->clear();
    }
    // Comes last because a stored note's lines are read by the number now in box 0.
    LoadLines();
}

void frmCabutDOIn::LoadLines()
{
    m_data->OpenDataDtl(isNew() ? QString() : txtEntri[0]->text());
    // On a failed read the grid is not touched and gets no warehouse list.
    if (oSystem->IsError())
        return;
    oSystem->SetVsGrid(m_data, VsGrid, m_data->ListFields(), 1, true);
    if (isNew())
        VsGrid->setRows(2);  // a new note starts with one empty row, whatever the number holds
    setWarehouseList(VsGrid, cGudang);
}

void frmCabutDOIn::customerPicked(bool picked)
{
    if (!picked)
        return;
    showPartner();
    // Lines belong to one customer's held goods, so another customer empties the grid down to its
    // heading row. A stored note loaded for C01 keeps its lines when c01 is picked and loses them
    // for C02. A new note loses them on any pick.
    if (txtEntri[1]->text().trimmed().compare(m_loadedCustomer, Qt::CaseInsensitive) != 0 || isNew())
        VsGrid->setRows(1);
}

void frmCabutDOIn::LookUpTitipDO()
{
    // Entry 0 is a filler and picks start at 1; the reset stops an earlier choice from being taken
    // again.
    PickedLines = QVector<PickedLine>(1);
    frmTitipDO picker(this);
    picker.ShowMe(txtEntri[1]->text().trimmed());
    // F_Return is read right after ShowMe, so the picker must have finished by then. Without a
    // choice the grid keeps its lines, as it is cleared only below.
    if (!picker.F_Return)
        return;
    VsGrid->setRows(1);
    for (int i = 1; i < PickedLines.size() && i <= 32767; ++i) {
        const PickedLine& l = PickedLines[i];
        if (l.Qty <= 0)
            continue;
        VsGrid->addRow();
        // Numbered from the grid and not from i, because skipped picks leave gaps: quantities 5, 0
        // and 3 become rows 1 and 2.
        const int r = VsGrid->rows() - 1;
        VsGrid->setTextMatrix(r, cNo, QString::number(r));
        // Document number and sequence number together name the held line being released; SaveData
        // passes both on.
        VsGrid->setTextMatrix(r, cFaktur, l.NoFaktur);
        VsGrid->setTextMatrix(r, cSeq, QString::number(l.SeqNo));
        VsGrid->setTextMatrix(r, cProduk, l.StockId);
        VsGrid->setTextMatrix(r, cNama, l.StockName);
        VsGrid->setTextMatrix(r, cUnit, l.Unit);
        VsGrid->setTextMatrix(r, cGudang, l.WareHouseId);
        VsGrid->setTextMatrix(r, cQty, cellText(l.Qty));
    }
}

// The checks stop at the first that fails, and the question to the operator comes last. The close
// date itself is refused: with a close date of 31 March, 1 April is the first date accepted.
bool frmCabutDOIn::ValidData()
{
    // Release notes move no stock: only the close date holds them.
    if (dtpDate->date() <= dCloseDate)
        return refuse(QStringLiteral("Tanggal Periode Ini Telah mengalami tutup periode ...!!!"), dtpDate);
    if (numberMissing(txtEntri[0]))
        return true;
    if (partnerMissing(txtEntri[1]))
        return true;
    int counted = 0;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        // An empty entry row neither needs a warehouse nor counts as a line.
        if (!hasKey(VsGrid, r, kReleaseKey))
            continue;
        if (VsGrid->textMatrix(r, cGudang).trimmed().isEmpty())
            return refuseCell(VsGrid, r, cGudang, QStringLiteral("Gudang tidak boleh kosong...!!!"));
        ++counted;
    }
    // A release note carries no amounts: nothing to total before the question.
    return nothingOrNotConfirmed(counted, VsGrid, [] {});
}

void frmCabutDOIn::SaveData()
{
    if (ValidData())
        return;
    clsCabutDO::Draft d;
    d.number = txtEntri[0]->text().trimmed();
    d.date = dtpDate->date();
    d.custId = txtEntri[1]->text().trimmed();
    d.keterangan = txtKeterangan->toPlainText();
    // Takes the rows by the same key as ValidData, so empty rows do not reach the draft.
    for (int r : keyedRows(VsGrid, kReleaseKey)) {
        clsCabutDO::Line l;
        l.noFaktur = VsGrid->textMatrix(r, cFaktur).trimmed();
        // The cell is read as a number and cast, which drops any fraction.
        l.invSeqNo = qint64(cellNumber(VsGrid->textMatrix(r, cSeq)));
        l.stockId = VsGrid->textMatrix(r, cProduk).trimmed();
        l.unit = VsGrid->textMatrix(r, cUnit);
        l.wareHouseId = VsGrid->textMatrix(r, cGudang).trimmed();
        l.qty = cellNumber(VsGrid->textMatrix(r, cQty));
        d.lines << l;
    }
    // Not saved, a new note offers the next free number again; a stored one keeps its own.
    saveDone(clsCabutDO::SaveNote(d, isNew()) ? DocumentSave::Result::Saved : DocumentSave::Result::Failed, QString());
}

#include "moc_frmCabutDOIn.cpp"
