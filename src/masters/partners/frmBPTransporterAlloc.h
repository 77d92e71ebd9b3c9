#pragma once

#include "masters/partners/clsTransporterAlloc.h"
#include "masters/pattern/MasterListDialog.h"
#include "platform/ui/EntryWindow.h"

#include <memory>

class QPushButton;

namespace ui {
class LineGrid;
}

// The tick list of the transporters not yet serving the partner; Save assigns every ticked one in one
// transaction (no question: Add asked the add right). MeClose(true) after a save.
class frmBPTransporterAllocIn : public ui::EntryWindow {
    Q_OBJECT
public:
    frmBPTransporterAllocIn();
    ~frmBPTransporterAllocIn() override;

    // Lists the transporters for the partner of `list` (its ID); isNew is always true here.
    void ShowMe(clsTransporterAlloc* list, bool isNew);

    ui::LineGrid* vsReq = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void onLoad() override;
    void onUnload() override;

private:
    void saveData();

    QString m_id;
    std::unique_ptr<clsTransporterAlloc> m_data;
};

// The transporters that serve one partner, modal over the partner list: New ticks more of them, Delete
// removes one ("Hapus Data Transporter '<code>' Ini ?"), Edit opens the selected transporter's tariffs.
class frmBPTransporterAlloc : public MasterListDialogOf<clsTransporterAlloc, frmBPTransporterAllocIn> {
    Q_OBJECT
public:
    frmBPTransporterAlloc();

    void ShowMe(const QString& id, const QString& name);

protected:
    QString caption() const override { return QStringLiteral("Transporter-") + m_name; }
    void showEntry(bool isNew) override;
    QString deleteQuestion() const override;

private:
    QString m_name;
};
