#pragma once

#include "platform/ui/EntryWindow.h"

class QRadioButton;
class QPushButton;
class ResultGrid;

namespace ui {
class DateBox;
}

// The audit trail: the deleted documents of the login company and location logged in Inv_Penjualan_Log,
// between two audit days (both included, the time of day ignored) and of one kind ("Penjualan", "AR",
// "Pembelian", "AP": the kind's word found anywhere in Keterangan, without regard to case), oldest deletion
// first. It only reads. Nothing is listed until "Load"; a failed query is shown and leaves the list empty.
class frmLog : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmLog(QWidget* parent = nullptr);

    void ShowMe();

    // The word each kind looks for in Keterangan, in the order of the option buttons.
    static QString kindWord(int option);

protected:
    void onLoad() override;

private:
    void load();

    ui::DateBox* dtpDate[2] = {};
    QRadioButton* Option1[4] = {};
    QPushButton* cmdLoad = nullptr;
    ResultGrid* grid = nullptr;
};
