#include "masters/pattern/MasterListWindow.h"

#include "core/WindowOpening.h"

MasterListWindow::MasterListWindow(const Options& options) : ui::ChildWindow(nullptr), MasterList(this, options) {}

MasterListWindow::~MasterListWindow() = default;

void MasterListWindow::lookUpOn(MasterData* callerData, const QVariant& seek)
{
    if (!isOpen())
        m_data = callerData;
    showLookUp(seek);
}

void MasterListWindow::onLoad()
{
    // The opening is the work under way, named by the list's caption: a read of it that fails (a right its data
    // class asks, its rows, a right that shows a column) is told once as this window not opened, and the window
    // stays closed.
    const failure::WindowOpening opening(caption());
    // Browse mode works on a data class of its own, created for this showing.
    if (!isLookUp()) {
        m_own = createData();
        m_data = m_own.get();
    }
    createEntry();
    loadList();
    if (isLookUp())
        seekTo(seekValue());
}

void MasterListWindow::onFirstActivate() { endLoading(); }

void MasterListWindow::pickRecord()
{
    // Nothing to pick on an empty list (or past its last row): the picker stays open.
    db::Recordset* rs = m_data ? m_data->DataSource(options().recordset) : nullptr;
    if (!rs || rs->Eof())
        return;
    getData();
    pick();
}

void MasterListWindow::onUnload()
{
    releaseEntry();
    if (m_data)
        m_data->CloseData();
    m_data = nullptr;
    m_own.reset();
}

#include "moc_MasterListWindow.cpp"
