#pragma once

#include "platform/ui/EntryWindow.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
namespace ui {
class DateBox;
class NumericBox;
}

// The input-tax record of one payable invoice (the Inv_Tax row its Inv_Tax_Detail row 'B' names): number, date,
// transaction and invoice kind (pick lists of Setpilih 93 and 92, "code - description") and form. The stored rate
// and the rate decree of the invoice's currency at the tax date (read once, on opening) are shown only. A stored
// kind code that no pick-list entry carries is offered as an entry of its own, so saving keeps it. Modal.
class frmAPEditFP : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmAPEditFP(QWidget* parent = nullptr);
    void ShowMe(const QString& xNoFaktur, const QString& xCur);

protected:
    void onLoad() override;

private:
    void LoadTax();
    void LoadTaxRate(const QString& currency, const QDate& date);
    void cmdSave_Click();

    QString m_noFaktur, m_cur;
    QLineEdit* m_taxNo = nullptr;
    ui::DateBox* m_date = nullptr;
    QComboBox* m_jenisTrans = nullptr;
    QComboBox* m_jenisFak = nullptr;
    ui::NumericBox* m_rate = nullptr;
    QLineEdit* m_auto = nullptr;
    QRadioButton* m_std = nullptr;
    QRadioButton* m_sdh = nullptr;
    QLineEdit* m_kmkNo = nullptr;
    QLineEdit* m_kmkDate = nullptr;
};
