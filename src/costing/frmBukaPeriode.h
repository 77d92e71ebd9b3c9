#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/DataClass.h"

class QPushButton;
class QTableView;

// The reopen of month-end closes ("Buka Kembali Tutup Periode"): lists the latest 24 closes of the login
// company and location, newest first; Run undoes the close of the current row and every later one, after
// the ledger-close test and the operator's yes. After a committed reopen the window closes itself and raises
// MeClose(true); closing it otherwise raises MeClose(false).
class frmBukaPeriode : public ui::ChildWindow, public ui::DataClass {
    Q_OBJECT
public:
    explicit frmBukaPeriode(QWidget* parent = nullptr);

    db::Recordset* DataSource(int tipe = 0) override { return tipe == 0 ? &m_rs : nullptr; }
    ui::ColumnLayout ListField() const override { return m_layout; }

    void cmdRun_Click();

protected:
    void onLoad() override;
    void onUnload() override;

private:
    db::Recordset m_rs;
    ui::ColumnLayout m_layout;
    QTableView* m_grid = nullptr;
    QPushButton* m_run = nullptr;
};
