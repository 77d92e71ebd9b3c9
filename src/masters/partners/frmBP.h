#pragma once

#include "core/OpenerRegistry.h"
#include "masters/partners/clsBP.h"
#include "masters/partners/frmBPIn.h"
#include "masters/partners/frmBPTransporterAlloc.h"
#include "masters/pattern/MasterListWindow.h"

#include <memory>

// The partner register of every company: the browser of the menu item "&Bisnis Partner" (every partner; the
// search box filters the list) and the picker of other windows (starts empty; the search box queries the
// register by the chosen column, the name by default). Delete refuses a partner named in any company's
// sales orders, sales, receivable invoices, purchase orders, purchases or payable invoices; its links stay.
// "Trans Cost" opens a transporter's tariffs, "Transporter" the transporters that serve another partner.
class frmBP : public MasterListWindowOf<clsBP, frmBPIn> {
    Q_OBJECT
public:
    frmBP();
    ~frmBP() override;

    // The picker for a window that asks the registry: on a data class of the window's own; the close
    // handler gets the picked partner's BP_Id, BP_Name and BP_Group.
    void lookUpFor(const QString& find, const OpenerRegistry::CloseHandler& onClose);

protected:
    void onLoad() override;
    void openData() override;
    void openWithCondition(const MasterData::Sql& condition) override;
    Search searchForm() const override { return isPicker() ? Search::Query : Search::Filter; }
    QString deleteQuestion() const override;
    // Nothing to pick on an empty list: the picker stays open.
    void pickRecord() override;
    // "Trans Cost": the tariffs of a transporter; "Transporter": the transporters that serve a partner.
    void onToolbarButton(const QString& key) override;

private:
    std::unique_ptr<clsBP> m_pickData;
    OpenerRegistry::CloseHandler m_onClose;
    ui::WindowPtr<frmBPTransporterAlloc> m_alloc;
};
