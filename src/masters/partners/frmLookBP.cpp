#include "masters/partners/frmLookBP.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"

#include <QGuiApplication>

frmLookBP::frmLookBP()
{
    setObjectName(QStringLiteral("frmLookBP"));
    setWindowTitle(QStringLiteral("Bisnis Partner"));
    ui::FormBuilder f(this);
    VsGrid = new ui::LineGrid(this);
    VsGrid->setObjectName(QStringLiteral("VsGrid"));
    VsGrid->setMinimumSize(700, 400);
    f.addWide(VsGrid);
    cmdNew = f.button(QStringLiteral("cmdNew"), QStringLiteral("Add New"));
    cmdEdit = f.button(QStringLiteral("cmdEdit"), QStringLiteral("Edit"));
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    cmdCancel = cancel;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdSave, cmdCancel})
        b->setAutoDefault(false);
    connect(cmdNew, &QPushButton::clicked, this, [this] { addNew(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { editPartner(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { saveData(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Only the tick can be changed; the partner code is what the list offers.
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, [](int, int col, bool* cancel) { *cancel = col != 0; });
}

frmLookBP::~frmLookBP() = default;

void frmLookBP::ShowMe(const QString& xType)
{
    m_type = xType;
    showModal(false);
}

void frmLookBP::onLoad()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_data = std::make_unique<clsBP>();
    m_entry.reset(new frmBPIn());
    connect(m_entry.get(), &frmBPIn::MeClose, this, [this](bool saved) {
        if (saved)
            fillGrid();
    });
    fillGrid();
    QGuiApplication::restoreOverrideCursor();
    setWindowTitle(QStringLiteral("Bisnis Partner"));
}

void frmLookBP::fillGrid()
{
    m_data->OpenDataLookUp(m_type);
    if (nErrNo != 0) {
        oSystem->SayAlert(sErrMsg);
        nErrNo = 0;
    }
    db::Recordset* rs = m_data->DataSource(0);
    const ui::ColumnLayout layout = m_data->ListField();
    VsGrid->setEditable(false);
    VsGrid->clearCells();
    VsGrid->setCols(int(layout.size()) + 1);
    VsGrid->setRows((rs->isOpen() ? rs->RecordCount() : 0) + 1);
    VsGrid->setTextMatrix(0, 0, QStringLiteral("X"));
    VsGrid->setColWidth(0, 280);
    VsGrid->setColAlignment(0, Qt::AlignCenter);
    VsGrid->setColKind(0, ui::LineGrid::Kind::Check);
    QList<int> fields;
    for (int c = 0; c < layout.size(); ++c) {
        const ui::GridColumn& col = layout[c];
        VsGrid->setTextMatrix(0, c + 1, col.caption);
        VsGrid->setColWidth(c + 1, col.width);
        VsGrid->setColAlignment(c + 1, (col.alignment == 0   ? Qt::AlignLeft
                                        : col.alignment == 1 ? Qt::AlignRight
                                                         : Qt::AlignHCenter) | Qt::AlignVCenter);
        fields << (rs->isOpen() ? rs->fieldIndex(col.field) : -1);
    }
    for (int r = 0; rs->isOpen() && r < rs->RecordCount(); ++r) {
        VsGrid->setChecked(r + 1, 0, false);
        for (int c = 0; c < fields.size(); ++c)
            VsGrid->setTextMatrix(r + 1, c + 1, fields[c] < 0 ? QString() : rs->valueAt(r, fields[c]).toString());
    }
    VsGrid->setEditable(true);
}

void frmLookBP::addNew()
{
    if (!oSystem->AllowAccess(QStringLiteral("INV_BP"), 0, true))
        return;
    m_entry->ShowMe(m_data.get(), true);
}

void frmLookBP::editPartner()
{
    const int row = VsGrid->row();
    if (VsGrid->rows() <= 1 || row < 1)
        return;
    if (!oSystem->AllowAccess(QStringLiteral("INV_BP"), 1, true))
        return;
    // The entry reads the partner of the current grid row from the list's record set.
    db::Recordset* rs = m_data->DataSource(0);
    const QString code = VsGrid->textMatrix(row, 1);
    const int col = rs->fieldIndex(QStringLiteral("BP_Id"));
    for (int r = 0; r < rs->RecordCount(); ++r)
        if (rs->valueAt(r, col).toString() == code)
            rs->setAbsolutePosition(r + 1);
    m_entry->ShowMe(m_data.get(), false);
}

void frmLookBP::saveData()
{
    QStringList ids;
    for (int r = 1; r < VsGrid->rows(); ++r)
        if (VsGrid->isChecked(r, 0))
            ids << VsGrid->textMatrix(r, 1);
    if (!oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?")))
        return;
    if (!ids.isEmpty()) {
        QString failed;
        if (!PartnerLinks::Link(ids, m_type, &failed)) {
            if (!oSystem->IsExists(QStringLiteral("Bisnis Partner '") + failed + QLatin1Char('\'')))
                oSystem->IsError();
            return;
        }
        setSaved();
    }
    accept();
}

void frmLookBP::onUnload()
{
    m_entry.reset();
    if (m_data)
        m_data->CloseData();
    m_data.reset();
}

#include "moc_frmLookBP.cpp"
