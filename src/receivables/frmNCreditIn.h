#pragma once

#include "documents/pattern/DocumentEntryWindow.h"
#include "ledger/frmGL.h"
#include "platform/ui/WindowHost.h"

#include <memory>

class clsGL;
class clsNCredit;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui {
class DateBox;
class NumericBox;
}  // namespace ui

// The older credit-note entry window ("Nota Credit"): number (an "NK" number of the credit-note series, drawn
// again at the save; locked when editing), date, customer with currency, rate, amount, remark, salesman and the
// four accounts. A new note is one Inv_Penjualan row of Tipe 'R' and IsARModul '1'; the window then starts the
// next one. An edit rewrites the row and closes; an edit that finds no unposted row of its number saves nothing
// and says so. A posted note opens with Save disabled; a row of another kind only for looking at.
class frmNCreditIn : public DocumentEntryWindow {
    Q_OBJECT
public:
    explicit frmNCreditIn(QWidget* parent = nullptr);
    ~frmNCreditIn() override;

    void ShowMe(clsNCredit* data, bool isNew);

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CheckData();  // true: do not save
    void SaveData();
    void customerFound(bool found);
    void SelectSalesman(const QString& code);

    clsNCredit* m_data = nullptr;
    std::unique_ptr<clsGL> m_gl;
    ui::WindowPtr<frmGL> m_glPicker;
    QString m_drawnNumber;

    QLineEdit* txtEntri[13] = {};
    QPushButton* cmdVendor = nullptr;
    QPushButton* cmdAcc[4] = {};
    QPushButton* cmdSave = nullptr;
    ui::DateBox* dtpDate = nullptr;
    ui::NumericBox* tdbKurs = nullptr;
    ui::NumericBox* tdbJumlah = nullptr;
    QComboBox* cboSales = nullptr;
    QComboBox* cboSalesId = nullptr;
};
