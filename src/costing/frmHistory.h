#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/DataClass.h"

#include <QPointer>
#include <QString>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// The latest order prices of one product: purchase-order lines served by posted goods receipts, or sales-order
// lines served by posted sales, one row per order line and serving document line, newest order first, at most
// 100. Purchases need the view right of INV_BELI, sales that of INV_JUAL; the price, discount and net price
// columns show only to an operator holding the post right of INV_AP (purchases) or INV_AR (sales).
//
// The list can be narrowed to one partner (the code box) or, with "Filter With Group Relation" ticked, to every
// partner of that partner's group. The partner comes from the partner picker or is typed: a typed code is
// looked up and fills name and group, or clears them when there is no such partner, so the group filter
// always belongs to the code shown. Dates show as dd/MM/yyyy text. Reads only.
class frmHistory : public ui::ChildWindow {
    Q_OBJECT
public:
    frmHistory();
    ~frmHistory() override;

    // Shows the window for the product (lists it when the window opens; an open window keeps its rows until
    // the next "&GO").
    void ShowMe(const QString& stockId);
    void setF_StockId(const QString& v) { m_stockId = v; }

    // The query of one variant: purchases (true) or sales, with or without a partner filter by group or by
    // code. Values: company, location, product, then the filter's value.
    static QString historyQuery(bool purchases, bool filtered, bool byGroup);

    db::Recordset* records() const { return m_data.rs.get(); }

protected:
    void onLoad() override;
    void onUnload() override;

private:
    struct Data : ui::DataClass {
        std::unique_ptr<db::Recordset> rs;
        ui::ColumnLayout layout;
        db::Recordset* DataSource(int) override { return rs.get(); }
        ui::ColumnLayout ListField() const override { return layout; }
    };

    void query();
    void pickPartner();
    // The typed partner's name and group; false (told) when it could not be read.
    bool partnerTyped();
    void clearPartner();

    QString m_unreadCode;  // the typed code whose read last failed (told)
    QString m_stockId;
    Data m_data;
    QRadioButton* optBeli = nullptr;
    QRadioButton* OptJual = nullptr;
    QCheckBox* chkGroup = nullptr;
    QLineEdit* txtEntri[3] = {nullptr, nullptr, nullptr};
    QPushButton* cmdVendor = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* cmdGO = nullptr;
    QTableView* tdbGrid = nullptr;
    QString m_lookedUp;  // the code whose name and group the boxes hold
};
