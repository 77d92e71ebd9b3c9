#pragma once

#include "masters/pattern/MasterListDialog.h"
#include "masters/reference/clsSalesCust.h"
#include "masters/reference/frmSalesCustIn.h"
#include "platform/ui/WindowHost.h"

#include <memory>

// The customers of one salesman, modal over the salesman list. Insert opens the tick list (add right of
// INV_SALESMAN), Delete removes one customer (its post right); the search box filters the list.
class frmSalesCust : public MasterListDialog {
    Q_OBJECT
public:
    frmSalesCust();

    // Opens the list of the salesman's customers; returns when it closes.
    void ShowMe(const QString& salesId);
    clsSalesCust* dataClass() const { return m_data.get(); }
    frmSalesCustIn* entryWindow() const { return m_entry.get(); }

protected:
    MasterData* data() const override { return m_data.get(); }
    QString caption() const override;
    void deleteData() override { m_data->DeleteData(); }
    void showEntry(bool isNew) override { m_entry->ShowMe(m_data.get(), isNew); }
    QString deleteQuestion() const override;
    void createEntry() override;
    void releaseEntry() override { m_entry.reset(); }
    void closeData() override;

private:
    std::unique_ptr<clsSalesCust> m_data;
    ui::WindowPtr<frmSalesCustIn> m_entry;
};
