#pragma once

#include "documents/pattern/DocumentEntryWindow.h"
#include "ledger/frmGL.h"
#include "platform/ui/WindowHost.h"

#include <memory>

class clsGL;
class clsNDebet;
class QLineEdit;
class QPushButton;
namespace ui {
class DateBox;
class NumericBox;
}  // namespace ui

// The older debit-note entry window ("Add Nota Debet" / "Edit Nota Debet"): number (an "ND" number of the
// debit-note series, locked, drawn again at the save), date, supplier with its currency, rate, amount, remark
// and the four accounts. A new note is one Inv_Pembelian row of Tipe 'R' and IsAPModul '1'; the window then
// starts the next one. An edit rewrites the row and closes; an edit that finds no unposted older note of its
// number saves nothing and says so. A posted note opens with Save disabled; a row of another kind only for
// looking at. A failed save keeps the number shown.
class frmNDebetIn : public DocumentEntryWindow {
    Q_OBJECT
public:
    explicit frmNDebetIn(QWidget* parent = nullptr);
    ~frmNDebetIn() override;

    void ShowMe(clsNDebet* data, bool isNew);

    QLineEdit* txtEntri[13] = {};
    QPushButton* cmdVendor = nullptr;
    QPushButton* cmdAcc[4] = {};
    QPushButton* cmdSave = nullptr;
    ui::DateBox* dtpDate = nullptr;
    ui::NumericBox* tdbKurs = nullptr;
    ui::NumericBox* tdbJumlah = nullptr;

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ValidData();  // true: do not save
    void SaveData();
    void supplierFound(bool found);

    clsNDebet* m_data = nullptr;
    std::unique_ptr<clsGL> m_gl;
    ui::WindowPtr<frmGL> m_glPicker;
    QString m_drawnNumber;
};
