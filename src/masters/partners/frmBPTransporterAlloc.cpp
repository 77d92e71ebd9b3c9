/*
 * Allocates transporters to the id of the calling list, and lists those already allocated. The
 * entry dialog runs its own lookup in onLoad, shows the result as a grid of tick boxes and hands
 * the ticked rows to Allocate in one call; until then the ticks exist only in the grid. The list
 * dialog opens this entry for a new allocation, but for an edit it goes to the transporter's
 * tariff window instead.
 */
#include "masters/partners/frmBPTransporterAlloc.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/partners/frmBPTransporter.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/WindowHost.h"

frmBPTransporterAllocIn::frmBPTransporterAllocIn()
{
    setObjectName(QStringLiteral("frmBPTransporterAllocIn"));
    setWindowTitle(QStringLiteral("Add Transporter"));
    ui::FormBuilder f(this);
    vsReq = new ui::LineGrid(this);
    vsReq->setObjectName(QStringLiteral("vsReq"));
    vsReq->setMinimumSize(600, 320);
    f.addWide(vsReq);
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    cmdCancel = cancel;
    // A push button in a Qt dialog is auto-default unless told otherwise, and Enter could then
    // press Save or Cancel while the user is in the grid.
    cmdSave->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { saveData(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Refuses editing in every column but 0, so the ticks can change and the transporter data
    // cannot.
    connect(vsReq, &ui::LineGrid::beforeEdit, this, [](int, int col, bool* cancel) { *cancel = col != 0; });
}

frmBPTransporterAllocIn::~frmBPTransporterAllocIn() = default;

void frmBPTransporterAllocIn::ShowMe(clsTransporterAlloc* list, bool isNew)
{
    // The id must be in place before showModal, because onLoad uses it for the lookup.
    m_id = list->ID;
    showModal(isNew);
}

void frmBPTransporterAllocIn::onLoad()
{
    setWindowTitle(QStringLiteral("Add Transporter"));
    m_data = std::make_unique<clsTransporterAlloc>();
    m_data->ID = m_id;
    m_data->OpenDataLookUp();
    db::Recordset* rs = m_data->DataSource();
    const bool ok = !oSystem->IsError();
    const ui::ColumnLayout layout = m_data->ListFields();
    vsReq->setEditable(false);
    vsReq->clearCells();
    vsReq->setCols(int(layout.size()));
    // Row 0 holds the captions, so record r stands in grid row r + 1: three records make four
    // rows. A failed or empty lookup leaves the caption row alone.
    vsReq->setRows((ok ? rs->RecordCount() : 0) + 1);
    for (int c = 0; c < layout.size(); ++c) {
        vsReq->setTextMatrix(0, c, layout[c].caption);
        vsReq->setColWidth(c, layout[c].width);
    }
    // Column 0 is the tick and takes no value from the recordset; the fields are read from column
    // 1 on.
    vsReq->setColKind(0, ui::LineGrid::Kind::Check);
    for (int r = 0; ok && r < rs->RecordCount(); ++r) {
        vsReq->setChecked(r + 1, 0, false);
        for (int c = 1; c < layout.size(); ++c)
            vsReq->setTextMatrix(r + 1, c, rs->valueAt(r, rs->fieldIndex(layout[c].field)).toString());
    }
    vsReq->setEditable(true);
}

void frmBPTransporterAllocIn::saveData()
{
    // Starts below the captions. The text of column 1 is what Allocate receives, so the order of
    // ListFields matters here.
    QStringList ticked;
    for (int r = 1; r < vsReq->rows(); ++r)
        if (vsReq->isChecked(r, 0))
            ticked << vsReq->textMatrix(r, 1);
    // On failure the dialog stays open with its ticks, and neither setSaved nor accept is reached.
    if (!clsTransporterAlloc::Allocate(m_id, ticked)) {
        oSystem->IsError();
        return;
    }
    setSaved();
    accept();
}

void frmBPTransporterAllocIn::onUnload()
{
    if (m_data)
        m_data->CloseData();
    m_data.reset();
}

frmBPTransporterAlloc::frmBPTransporterAlloc()
    : MasterListDialogOf({.caption = QStringLiteral("Transporter"),
                          .rightsModule = QStringLiteral("INV_BP"),
                          .search = Search::Seek,
                          .enter = GridAction::Nothing,
                          .doubleClick = GridAction::Nothing})
{
    setObjectName(QStringLiteral("frmBPTransporterAlloc"));
}

void frmBPTransporterAlloc::ShowMe(const QString& id, const QString& name)
{
    m_name = name;
    // The id goes in before showList, so the list opens for this id.
    ownData()->ID = id;
    showList();
}

void frmBPTransporterAlloc::showEntry(bool isNew)
{
    if (isNew) {
        MasterListDialogOf::showEntry(true);
        return;
    }
    // Edit shows the tariffs of the selected transporter (the pattern asked the edit right of INV_BP).
    dataClass()->GetData();
    // GetData has to run first, so that the id and name passed on are those of the selected row.
    ui::WindowHost::instance<frmBPTransporter>()->ShowMe(dataClass()->TransporterId, dataClass()->Nama);
}

QString frmBPTransporterAlloc::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Transporter '") + dataClass()->TransporterId + QStringLiteral("' Ini ?");
}

#include "moc_frmBPTransporterAlloc.cpp"
