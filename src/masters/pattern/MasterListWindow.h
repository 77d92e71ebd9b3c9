#pragma once

#include "masters/pattern/MasterData.h"
#include "masters/pattern/MasterList.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/WindowHost.h"

#include <memory>

// A master's list as a child window of the main window: a browser through ShowMe (on a data class of its
// own, created when the window opens and released when it closes) and, for the masters that offer one, a picker
// through ShowLookUp (on the caller's data class, which keeps the picked row in its properties; MeClose
// tells the caller whether a row was picked).
class MasterListWindow : public ui::ChildWindow, public MasterList {
    Q_OBJECT
public:
    explicit MasterListWindow(const Options& options);
    ~MasterListWindow() override;

    // The data class the window works on (its own, or the caller's in picker mode); nullptr while closed.
    MasterData* data() const override { return m_data; }

protected:
    // Picker mode on the caller's data class; the window opens on the first row not below `seek`.
    void lookUpOn(MasterData* callerData, const QVariant& seek);

    virtual std::unique_ptr<MasterData> createData() const = 0;
    // The entry window instance lives from the window's load to its unload.
    virtual void createEntry() = 0;
    virtual void releaseEntry() = 0;

    bool isPicker() const override { return isLookUp(); }
    void pickRecord() override;

    void onLoad() override;
    void onFirstActivate() override;
    void onUnload() override;

private:
    std::unique_ptr<MasterData> m_own;
    MasterData* m_data = nullptr;
};

// Whether other windows may open a master's list as their picker.
enum class ListUse { BrowserAndPicker, BrowserOnly };

// The typed list of a data class and its entry window: creates them, shows the entry window on the list's
// data class and refreshes when it reports a save. A master's list derives from it and gives its options
// (caption, rights, delete question, in-use guard); a list without a picker says ListUse::BrowserOnly.
template <class Data, class Entry, ListUse use = ListUse::BrowserAndPicker>
class MasterListWindowOf : public MasterListWindow {
public:
    explicit MasterListWindowOf(const Options& options) : MasterListWindow(options) {}

    Data* dataClass() const { return static_cast<Data*>(data()); }
    Entry* entryWindow() const { return m_entry.get(); }

    // Picker mode on the caller's data class, opened on the first row not below `seek`; MeClose(picked)
    // follows when the window closes.
    void ShowLookUp(Data* callerData, const QVariant& seek)
        requires(use == ListUse::BrowserAndPicker)
    {
        lookUpOn(callerData, seek);
    }

protected:
    std::unique_ptr<MasterData> createData() const override { return std::make_unique<Data>(); }
    void createEntry() override
    {
        m_entry.reset(new Entry());
        QObject::connect(m_entry.get(), &Entry::MeClose, this, [this](bool saved) {
            if (saved)
                RefreshAfterSave();
        });
    }
    void releaseEntry() override { m_entry.reset(); }
    void showEntry(bool isNew) override { m_entry->ShowMe(dataClass(), isNew); }
    void deleteData() override { dataClass()->DeleteData(); }

    ui::WindowPtr<Entry> m_entry;
};
