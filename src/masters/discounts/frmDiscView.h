#pragma once

#include "masters/discounts/clsPromo.h"
#include "masters/discounts/clsStockDisc.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QTableView;
class clsStock;

// The discounts of one product, read only, as a modal window of its own: the customer discounts that name
// the product's brand and type (sort and filter on this grid), and under them the product's ten newest
// special promotions of every company.
class frmDiscView : public QDialog {
    Q_OBJECT
public:
    explicit frmDiscView(QWidget* parent = nullptr);
    ~frmDiscView() override;

    // Shows the discounts of the product loaded in `stock` and returns when the window is closed.
    void ShowMe(clsStock* stock);

    QComboBox* cboSort = nullptr;
    QLineEdit* txtCari = nullptr;
    QTableView* tdbGrid = nullptr;
    QTableView* tdbPromo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool load();  // false when a list could not be read (told; the window does not open)
    void unload();

    std::unique_ptr<clsStockDisc> m_disc;
    std::unique_ptr<clsPromo> m_promo;
    clsStock* m_stock = nullptr;
    bool m_loading = false;
};
