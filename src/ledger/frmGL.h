#pragma once

#include "ledger/clsGL.h"
#include "masters/pattern/MasterListDialog.h"

#include <QVariant>

#include <memory>

// "LookUp Account": the modal account picker over a caller's clsGL. ShowLookUp(data, number, kind) sets the
// object's LookType to the kind, lists its accounts, stands on the first account not below the number (the
// last one when none is) and returns when the window has closed; MeClose(picked) tells whether a row was
// chosen (Enter or a double click on the grid), and then the object's ID and Description hold it. Sort choice
// and search box behave as in every list (MasterList). The list adds, edits and deletes nothing.
class frmGL : public MasterListDialog {
    Q_OBJECT
public:
    frmGL();
    ~frmGL() override;

    void ShowLookUp(clsGL* data, const QVariant& number, const QVariant& kind);
    // Browses without picking, on an object of its own.
    void ShowMe();

protected:
    MasterData* data() const override { return m_data; }
    bool isPicker() const override { return m_picker; }
    void pickRecord() override;
    void onLoad() override;
    void createEntry() override {}
    void releaseEntry() override {}
    void closeData() override;
    void showEntry(bool) override {}
    void deleteData() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    clsGL* m_data = nullptr;
    std::unique_ptr<clsGL> m_own;
    bool m_picker = false;
    QVariant m_seek;
};
