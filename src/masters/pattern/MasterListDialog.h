#pragma once

#include "masters/pattern/MasterData.h"
#include "masters/pattern/MasterList.h"
#include "platform/ui/EntryWindow.h"
#include "platform/ui/WindowHost.h"

#include <memory>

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

// The typed dialog list of a data class and its entry window (Entry::ShowMe(Data*, isNew), MeClose(saved)):
// the entry window lives from the dialog's load to its unload and a save refreshes the list; the dialog works
// on the caller's data class (showOn) or on one of its own (ownData, kept until the dialog closes). Closing
// closes the record set the grid showed and lets the data class go.
template <class Data, class Entry>
class MasterListDialogOf : public MasterListDialog {
public:
    explicit MasterListDialogOf(const Options& options) : MasterListDialog(options) {}

    Data* dataClass() const { return m_data; }
    Entry* entryWindow() const { return m_entry.get(); }

protected:
    MasterData* data() const override { return m_data; }
    void showOn(Data* data)
    {
        m_data = data;
        showList();
    }
    Data* ownData()
    {
        if (!m_own)
            m_own = std::make_unique<Data>();
        m_data = m_own.get();
        return m_data;
    }

    void createEntry() override
    {
        m_entry.reset(new Entry());
        QObject::connect(m_entry.get(), &Entry::MeClose, this, [this](bool saved) {
            if (saved)
                RefreshAfterSave();
        });
    }
    void releaseEntry() override { m_entry.reset(); }
    void showEntry(bool isNew) override { m_entry->ShowMe(m_data, isNew); }
    void deleteData() override { m_data->DeleteData(); }
    void closeData() override
    {
        if (m_data) {
            db::Recordset* rs = m_data->DataSource(options().recordset);
            if (rs && rs->isOpen())
                rs->close();
        }
        m_data = nullptr;
        m_own.reset();
    }

private:
    Data* m_data = nullptr;
    std::unique_ptr<Data> m_own;
    ui::WindowPtr<Entry> m_entry;
};
