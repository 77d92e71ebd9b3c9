#pragma once

#include "masters/pattern/MasterList.h"
#include "platform/ui/EntryWindow.h"

// A list shown as a modal dialog over another window (the conversions of a unit, the customers of a
// salesman): the list behaviour of MasterList in a fixed dialog. ShowList returns when the dialog closes.
class MasterListDialog : public ui::EntryWindow, public MasterList {
    Q_OBJECT
public:
    explicit MasterListDialog(const Options& options);
    ~MasterListDialog() override;

protected:
    void showList() { showModal(false); }

    virtual void createEntry() = 0;
    virtual void releaseEntry() = 0;
    // Closes the dialog's record set and lets its data class go.
    virtual void closeData() = 0;

    void onLoad() override;
    void onFirstActivate() override;
    void onUnload() override;
};
