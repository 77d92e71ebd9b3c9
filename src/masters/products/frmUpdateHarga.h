#pragma once

#include "platform/ui/EntryWindow.h"

#include <QDate>

class QCheckBox;
class QPushButton;

namespace ui {
class DateBox;
}

// Re-prices the purchase lines of a date range from the products' current purchase price (HBeli): every
// line of a purchase document of the login company and location dated in the range gets HBeli as its gross
// and net price, its four line discounts are applied again one after another (each rounded to 2 decimals),
// a discounted net price is rounded to tens and its discount amount recomputed; then every document of the
// range gets its amount from its lines. For all products, or for F_StockId alone ("All Stock" unticked).
//
// Rounding is the database's compatibility round xround (halves upward), the same in both backends.
// The eight statements run in one transaction: a failure rolls every one back and is shown, and the
// completion message follows only a commit. The window stays open for further runs.
class frmUpdateHarga : public ui::EntryWindow {
    Q_OBJECT
public:
    frmUpdateHarga();

    QString F_StockId() const { return m_stockId; }
    void setF_StockId(const QString& v) { m_stockId = v; }

    // Shows the dialog modal; returns when it has closed.
    void showDialog();

    ui::DateBox* dtpDate = nullptr;
    ui::DateBox* dtpDate2 = nullptr;
    QCheckBox* chkALL = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void onLoad() override;

private:
    void start();
    bool UpdatePrices(const QDate& from, const QDate& to, bool allStock);

    QString m_stockId;
};
