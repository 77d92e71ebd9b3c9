/*
 * Hosts the shared list in an entry window: onLoad() creates the entry and loads the rows, the
 * first activation ends the loading state, and onUnload() releases the entry, then closes the
 * data.
 */
#include "masters/pattern/MasterListDialog.h"

#include "core/WindowOpening.h"

#include <QTableView>

MasterListDialog::MasterListDialog(const Options& options) : ui::EntryWindow(nullptr), MasterList(this, options)
{
    tdbGrid->setMinimumSize(480, 280);
}

MasterListDialog::~MasterListDialog() = default;

void MasterListDialog::onLoad()
{
    createEntry();
    // As a list window's opening (MasterListWindow::onLoad).
    const failure::WindowOpening opening(caption());
    loadList();
}

void MasterListDialog::onFirstActivate()
{
    // From here on, a choice in the sort box sorts the rows.
    endLoading();
    tdbGrid->setFocus();
}

void MasterListDialog::onUnload()
{
    releaseEntry();
    closeData();
}

#include "moc_MasterListDialog.cpp"
