#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/ChildWindow.h"

#include <QVariantList>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// The exchange-rate viewer (read only): the currencies, and for the currency of the current row the daily
// middle rates and the tax rates of the month and year chosen. "&Filter" reads all three again; choosing
// another currency reads its rates for the month and year shown.
class frmViewCur : public ui::ChildWindow {
    Q_OBJECT
public:
    frmViewCur();
    ~frmViewCur() override;

    // Shows the viewer maximised; an open viewer only comes to the front.
    void ShowMe();

    QTableView* vsCur = nullptr;
    QTableView* vsBI = nullptr;
    QTableView* vsTax = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton* cmdFind = nullptr;

    // The currency of the current row of the currency grid ("" when there is none).
    QString currentCurrency() const;
    db::Recordset* midRates() const { return m_mid.get(); }
    db::Recordset* taxRates() const { return m_tax.get(); }

protected:
    void onLoad() override;
    void onUnload() override;

private:
    void ShowRates();
    void LoadCurrencies();
    void LoadMidRates();
    void LoadTaxRates();
    void bind(QTableView* grid, std::unique_ptr<db::Recordset>& slot, std::unique_ptr<db::Recordset> rs,
              const QStringList& formats);
    // The condition of the month, year and currency shown, its values put into *params.
    QString periodCondition(QVariantList* params) const;

    std::unique_ptr<db::Recordset> m_cur, m_mid, m_tax;
};
