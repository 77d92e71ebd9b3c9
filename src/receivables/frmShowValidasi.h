#pragma once

#include "platform/ui/ChildWindow.h"
#include "platform/ui/WindowHost.h"

#include <memory>

class QTableView;
class clsOrderBeli;
class clsShowValidasi;
class frmOrderBeliIn;

// The drill-down of one document ("Validasi"; "Show Stock without Images" in mode "V_STOCK"): a read-only
// grid of what hangs on the document (clsShowValidasi), read once when the window opens. A further ShowMe on
// the open window keeps its rows and only takes the new mode and number. A double click puts the first cell of
// the current row on the clipboard and closes the window as picked (MeClose(true)); in mode "PR" it opens the
// purchase order of the row instead and the window stays.
class frmShowValidasi : public ui::ChildWindow {
    Q_OBJECT
public:
    explicit frmShowValidasi(QWidget* parent = nullptr);
    ~frmShowValidasi() override;

    void ShowMe(const QString& xType, const QString& xFaktur);

    QTableView* tdbGrid = nullptr;
    clsShowValidasi* data() const { return m_data.get(); }
    frmOrderBeliIn* orderWindow() const;
    // The first cell of the current row (what a double click hands on).
    QString currentCode() const;
    void DoubleClick();

    // Registers the drill-down and the settlement history with the OpenerRegistry.
    static void registerOpeners();

protected:
    void onUnload() override;

private:
    void loadRows();

    std::unique_ptr<clsShowValidasi> m_data;
    std::unique_ptr<clsOrderBeli> m_orders;
    ui::WindowPtr<frmOrderBeliIn> m_order;
    QString m_mode, m_faktur;
};
