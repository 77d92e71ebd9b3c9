#pragma once

#include "platform/ui/DataClass.h"

#include <QDialog>

#include <memory>

class QTableView;
class clsStockFIFO;

// What drew on one cost layer: the documents of the running month that took from its batch (FIFOUsage),
// ordered by date and number. Shown modally from the layer browser (F5) on the layer under its cursor; it only
// reads. A failing query is told (the window does not open with an empty list).
class frmStkFIFODtl : public QDialog, public ui::DataClass {
    Q_OBJECT
public:
    explicit frmStkFIFODtl(QWidget* parent = nullptr);
    ~frmStkFIFODtl() override;

    // Copies the browser's current layer (GetData), lists its usage and shows the window until it is closed.
    void ShowMe(clsStockFIFO* data);
    // The same without waiting: for callers that drive the window themselves. False when the usage could not
    // be read (told to the operator).
    bool load(clsStockFIFO* data);

    db::Recordset* DataSource(int tipe = 0) override;
    ui::ColumnLayout ListField() const override;

protected:
    void done(int r) override;

private:
    std::unique_ptr<db::Recordset> m_rs;
    clsStockFIFO* m_data = nullptr;
    QTableView* tdbGrid = nullptr;
};
