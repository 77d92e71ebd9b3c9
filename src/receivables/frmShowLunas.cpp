/*
 * Builds the modal history dialog and reads rows only when the show button is pressed. load puts
 * the mode and partner code into the data object, sets both dates to today and empties the grid;
 * ShowRows then copies the chosen dates across, opens the data and binds the result to the grid.
 * ShowMe wraps this in one modal run and closes the data afterwards.
 */
#include "receivables/frmShowLunas.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridFooter.h"
#include "receivables/clsShowValidasi.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

frmShowLunas::frmShowLunas(QWidget* parent) : QDialog(parent), m_data(std::make_unique<clsShowLunas>())
{
    setObjectName(QStringLiteral("frmShowLunas"));
    auto* frame = new QGroupBox(QStringLiteral("Filter"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* label = new QLabel(QStringLiteral("Tanggal :"), frame);
    dtpDate = new ui::DateBox(frame);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate2 = new ui::DateBox(frame);
    dtpDate2->setObjectName(QStringLiteral("dtpDate2"));
    label->setBuddy(dtpDate);
    cmdSave = new QPushButton(QStringLiteral("Show"), frame);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Show"));
    cmdCancel = new QPushButton(QStringLiteral("Close"), frame);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Close"));
    auto* row = new QHBoxLayout(frame);
    row->addWidget(label);
    row->addWidget(dtpDate);
    row->addWidget(dtpDate2);
    row->addStretch(1);
    row->addWidget(cmdSave);
    row->addWidget(cmdCancel);
    tdbGrid = new QTableView(this);
    tdbGrid->setObjectName(QStringLiteral("tdbGrid"));
    ui::Grid::InitGrid(tdbGrid);
    // Set after InitGrid, so the grid is read-only whatever InitGrid chooses.
    tdbGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    footer = new ui::GridFooter(tdbGrid, this);
    footer->setObjectName(QStringLiteral("footer"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(tdbGrid, 1);
    layout->addWidget(footer);
    resize(760, 420);
    connect(cmdSave, &QPushButton::clicked, this, &frmShowLunas::ShowRows);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc does the same
}

frmShowLunas::~frmShowLunas() = default;

void frmShowLunas::load(const QString& mode, const QString& code)
{
    // The dialog can be loaded repeatedly, so an earlier result is closed before the mode and code
    // change.
    m_data->CloseData();
    m_data->Mode = mode;
    m_data->Code = code;
    setWindowTitle(code);
    dtpDate->setDate(oSystem->today());
    dtpDate2->setDate(oSystem->today());
    footer->clear();
    // Without a model the grid stays blank until the first read; otherwise the previous partner's
    // rows would stand under the new caption.
    tdbGrid->setModel(nullptr);
}

void frmShowLunas::ShowMe(const QString& mode, const QString& code)
{
    load(mode, code);
    exec();
    // exec returns only when the dialog is closed, so the result stays open for the grid as long
    // as the user can see it.
    m_data->CloseData();
}

void frmShowLunas::ShowRows()
{
    m_data->Date1 = dtpDate->date();
    m_data->Date2 = dtpDate2->date();
    m_data->OpenData();
    // A failed read ends here, before the grid is bound again or a total is written.
    if (oSystem->IsError())
        return;
    ui::Grid::SetGrid(m_data.get(), tdbGrid, m_data->ListField(), 0);
    footer->clear();
    if (m_data->settlements()) {
        footer->setText(5, QStringLiteral("Total : "));
        // The English locale groups thousands with commas and uses a point for decimals: 1234567.5
        // is shown as "1,234,567.50".
        footer->setText(6, QLocale(QLocale::English).toString(m_data->Total(), 'f', 2));
    }
}

#include "moc_frmShowLunas.cpp"
