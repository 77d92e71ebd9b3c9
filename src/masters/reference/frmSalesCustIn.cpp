/*
 * Shows a grid of candidate customers with a tick box each and adds the ticked ones to a salesman.
 * ShowMe borrows the caller's data object, loading fills the grid from it, and saving sends each
 * ticked row back through it. The object is let go when the window unloads.
 */
#include "masters/reference/frmSalesCustIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"

frmSalesCustIn::frmSalesCustIn()
{
    setObjectName(QStringLiteral("frmSalesCustIn"));
    setWindowTitle(QStringLiteral("Add Customer Data"));
    ui::FormBuilder f(this);
    VsGrid = new ui::LineGrid(this);
    VsGrid->setObjectName(QStringLiteral("VsGrid"));
    VsGrid->setMinimumSize(420, 300);
    f.addWide(VsGrid);
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    cmdCancel = cancel;
    // An auto-default button in a dialog is pressed by Enter; with this off on both buttons, Enter
    // in the grid neither saves nor closes.
    cmdSave->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { SaveData(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Only the tick can be changed.
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, [](int, int col, bool* cancel) { *cancel = col != 0; });
}

// The data object stays the caller's and must outlive the dialog. It is stored before showModal
// because LoadCandidates reads it during loading.
void frmSalesCustIn::ShowMe(clsSalesCust* data, bool isNew)
{
    m_data = data;
    showModal(isNew);
}

void frmSalesCustIn::onLoad()
{
    setWindowTitle(QStringLiteral("Add Customer Data"));
    LoadCandidates();
}

void frmSalesCustIn::LoadCandidates()
{
    // Editing stays off while cells and columns are rebuilt and is turned on again at the end.
    VsGrid->setEditable(false);
    VsGrid->clearCells();
    VsGrid->setCols(3);
    const auto rs = m_data->OpenCandidates();
    if (!rs->isOpen())
        oSystem->IsError();  // shown; the list then offers nobody
    // Row 0 holds the headings, so recordset row r lands in grid row r + 1: three candidates give
    // four grid rows.
    VsGrid->setRows(rs->RecordCount() + 1);
    struct Column {
        const char* caption;
        int width;
        Qt::Alignment align;
    };
    const Column columns[] = {{"X", 280, Qt::AlignCenter},
                              {"Customer Id", 1200, Qt::AlignLeft | Qt::AlignVCenter},
                              {"Nama Customer", 4000, Qt::AlignLeft | Qt::AlignVCenter}};
    for (int c = 0; c < 3; ++c) {
        VsGrid->setTextMatrix(0, c, QString::fromLatin1(columns[c].caption));
        VsGrid->setColWidth(c, columns[c].width);
        VsGrid->setColAlignment(c, columns[c].align);
    }
    VsGrid->setColKind(0, ui::LineGrid::Kind::Check);
    // The two columns are found by name, so their order in the query does not matter.
    const int id = rs->fieldIndex(QStringLiteral("Id")), name = rs->fieldIndex(QStringLiteral("Nama"));
    for (int r = 0; r < rs->RecordCount(); ++r) {
        // Each opening starts with nobody ticked.
        VsGrid->setChecked(r + 1, 0, false);
        VsGrid->setTextMatrix(r + 1, 1, rs->valueAt(r, id).toString());
        VsGrid->setTextMatrix(r + 1, 2, rs->valueAt(r, name).toString());
    }
    VsGrid->setEditable(true);
}

void frmSalesCustIn::SaveData()
{
    if (!oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?")))
        return;
    // Starts at 1 to skip the heading row.
    for (int r = 1; r < VsGrid->rows(); ++r) {
        if (!VsGrid->isChecked(r, 0))
            continue;
        // The one data object is reused for every ticked row: the customer code is set, then
        // UpdateData(true) stores it as a new entry. The error check follows each write so that
        // the loop stops at the first one that fails.
        m_data->setCUST_ID(VsGrid->textMatrix(r, 1));
        m_data->UpdateData(true);
        if (oSystem->IsError())
            break;
    }
    setSaved();
    accept();
}

// Only the borrowed pointer is dropped; nothing is deleted here.
void frmSalesCustIn::onUnload() { m_data = nullptr; }

#include "moc_frmSalesCustIn.cpp"
