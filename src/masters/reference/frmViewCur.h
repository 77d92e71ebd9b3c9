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
    // The currencies read again from the top, with the rates of the first. Every list is read before a grid
    // changes: a read that fails is told and the grids keep what they showed.
    void ShowRates();
    // The rates of the currency now current, read alike.
    void currencyChanged();
    // The rates of `currency` in the month and year chosen (not bound yet).
    std::unique_ptr<db::Recordset> readMidRates(const QString& currency) const;
    std::unique_ptr<db::Recordset> readTaxRates(const QString& currency) const;
    void showRates(std::unique_ptr<db::Recordset> mid, std::unique_ptr<db::Recordset> tax);
    void bind(QTableView* grid, std::unique_ptr<db::Recordset>& slot, std::unique_ptr<db::Recordset> rs,
              const QStringList& formats);
    // The condition of the month and year chosen and `currency`, its values put into *params.
    QString periodCondition(const QString& currency, QVariantList* params) const;

    std::unique_ptr<db::Recordset> m_cur, m_mid, m_tax;
};
